/*
 * Runs HTTP requests through the browser's asynchronous fetch and queues the replies for the
 * engine. Start copies a request into a Flight, which goes into flights_ and is handed to the
 * fetch as userData. When the browser answers, OnDone checks through the weak owner pointer that
 * the transport still exists, and Finish turns the result into an HttpResponse in done_. Poll then
 * hands the queued replies over.
 */
#include "platform/web/web_http_transport.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

struct WebHttpTransport::Flight {
  uint64_t id = 0;
  std::weak_ptr<WebHttpTransport*> owner;
  // The fetch reads these until it ends, so they live here.
  std::string method, url, body;
  std::vector<std::string> headerText;
  std::vector<const char*> headerPtrs;
  double startMs = 0;
  double timeoutMs = 0;
  bool cancelled = false;
};

WebHttpTransport::WebHttpTransport() = default;

WebHttpTransport::~WebHttpTransport() {
  // The browser may still answer: those flights stay allocated and are freed by OnDone,
  // which finds no owner any more.
  for (auto& kv : flights_) kv.second.release()->owner.reset();
}

void WebHttpTransport::Start(uint64_t id, const HttpRequest& request) {
  auto f = std::make_unique<Flight>();
  f->id = id;
  f->owner = self_;
  f->method = request.method.empty() ? "GET" : request.method;
  f->url = request.url;
  f->body = request.body;
  for (const HttpHeader& h : request.headers) {
    f->headerText.push_back(h.name);
    f->headerText.push_back(h.value);
  }
  if (!request.contentType.empty()) {
    f->headerText.push_back("Content-Type");
    f->headerText.push_back(request.contentType);
  }
  // Pointers are taken only once headerText is complete, because a later push_back could
  // reallocate it and leave them dangling. The list runs name, value, name, value and ends with a
  // null.
  for (const std::string& s : f->headerText) f->headerPtrs.push_back(s.c_str());
  f->headerPtrs.push_back(nullptr);
  f->startMs = emscripten_get_now();
  f->timeoutMs = request.timeoutSeconds > 0 ? request.timeoutSeconds * 1000.0 : 0;

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, f->method.c_str(), sizeof(attr.requestMethod) - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(f->timeoutMs);
  attr.requestHeaders = f->headerPtrs.data();
  if (f->method != "GET" && f->method != "HEAD") {
    attr.requestData = f->body.data();
    attr.requestDataSize = f->body.size();
  }
  attr.userData = f.get();
  attr.onsuccess = &WebHttpTransport::OnDone;
  // Success and failure share one handler: a reply such as 404 arrives as an error but still has a
  // status and is delivered like any other.
  attr.onerror = &WebHttpTransport::OnDone;
  Flight* raw = f.get();
  // Stored before the fetch starts, so that Finish can find the flight by its id; raw is kept
  // because f is empty after the move.
  flights_[id] = std::move(f);
  emscripten_fetch(&attr, raw->url.c_str());
}

void WebHttpTransport::OnDone(emscripten_fetch_t* fetch) {
  Flight* f = static_cast<Flight*>(fetch->userData);
  std::shared_ptr<WebHttpTransport*> owner = f->owner.lock();
  if (!owner) {
    delete f;
    emscripten_fetch_close(fetch);
    return;
  }
  (*owner)->Finish(f, fetch);
}

void WebHttpTransport::Finish(Flight* f, emscripten_fetch_t* fetch) {
  auto it = flights_.find(f->id);
  if (it == flights_.end() || it->second.get() != f) {
    emscripten_fetch_close(fetch);
    return;
  }
  if (!f->cancelled) {
    HttpResponse r;
    r.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (r.status == 0) {
      // No answer: the browser does not say why, but an expired time-out is plain to see.
      double elapsed = emscripten_get_now() - f->startMs;
      // The 50 ms of slack covers a failure reported slightly early: with a limit of 10000 ms, one
      // at 9960 counts as timed out, one at 9900 as no connection.
      r.timedOut = f->timeoutMs > 0 && elapsed + 50 >= f->timeoutMs;
      r.error = r.timedOut ? "timed out" : "no connection to " + f->url;
      r.body.clear();
    }
    done_.push_back({f->id, std::move(r)});
  }
  emscripten_fetch_close(fetch);
  flights_.erase(it);
}

void WebHttpTransport::Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) {
  for (auto& d : done_) finished.push_back(std::move(d));
  done_.clear();
}

// Does not abort the request. A flight still under way is only marked, stays in flights_ until the
// browser answers, and Finish then drops its reply; a reply already waiting in done_ is removed
// here.
void WebHttpTransport::Cancel(uint64_t id) {
  auto it = flights_.find(id);
  if (it != flights_.end()) it->second->cancelled = true;
  for (auto d = done_.begin(); d != done_.end();) d = d->first == id ? done_.erase(d) : d + 1;
}
