/*
 * Runs HTTP transfers on one curl multi handle: Start sets a transfer up and adds it, and the work
 * proceeds as Poll is called. Each Transfer owns its easy handle, its header list and the buffers
 * curl points into, and stays in transfers_ until it finishes or is cancelled. Replies, failures
 * and requests refused in Start all go to done_, which Poll hands to the caller. An HTTP status
 * such as 404 arrives as a normal response with its body, not as an error.
 */
#include "platform/desktop/curl_http_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace {

// One global initialisation for the process, before the first handle.
void initCurlOnce() {
  // A static local is initialised once, even when several threads get here together.
  static const bool ready = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)ready;
}

size_t appendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  // Any count other than the bytes received makes curl abort the transfer.
  return size * count;
}

// The address without its query: form values of a GET may carry player data.
std::string traceUrl(const std::string& url) {
  size_t q = url.find('?');
  return q == std::string::npos ? url : url.substr(0, q);
}

}  // namespace

struct CurlHttpTransport::Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string method, url, body, reply;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first, because it still refers to the header list.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

CurlHttpTransport::CurlHttpTransport() {
  initCurlOnce();
  multi_ = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport() {
  // Easy handles must leave the multi handle before ~Transfer cleans them up, and the multi handle
  // goes last.
  for (auto& [id, t] : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpTransport::Start(uint64_t id, const HttpRequest& request) {
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->method = request.method;
  t->url = request.url;
  t->body = request.body;
  t->easy = curl_easy_init();
  // A refused request is queued like any other result, so the caller learns of it from the next
  // Poll. Returning then frees whatever t already holds.
  auto fail = [&](const std::string& why) {
    HttpResponse r;
    r.error = why;
    Trace::Log("http " + t->method + " " + traceUrl(t->url) + " -> " + why);
    done_.push_back({id, r});
  };
  if (!multi_ || !t->easy) return fail("cannot start a transfer");
  if (request.method != "GET" && request.method != "POST") return fail("unsupported method " + request.method);

  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
  // Only web addresses: a server reply must not send the game to file:// or elsewhere.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Downloads may be moved; a form post is not followed, since curl would repeat its headers
  // (the player's token among them) to whatever host the redirect names.
  if (request.method == "GET") {
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  }
  // Keeps curl from using signals for timeouts, which would be unsafe in a program with threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->reply);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  if (request.timeoutSeconds > 0) {
    long ms = static_cast<long>(std::ceil(request.timeoutSeconds * 1000.0f));
    // Rounded up and kept at 1 or more, because curl reads 0 as no limit; 0.0004 s becomes 1 ms.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, ms));
  }
  if (request.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying the data, so t->body must stay alive and unchanged
    // until the transfer ends. The explicit size lets a body contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
  }
  // No "Expect: 100-continue" wait on larger posts.
  t->headers = curl_slist_append(t->headers, "Expect:");
  if (!request.contentType.empty())
    t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
  for (const HttpHeader& h : request.headers) {
    // A line break in a header would start a header of its own.
    if (h.name.find_first_of("\r\n:") != std::string::npos || h.value.find_first_of("\r\n") != std::string::npos)
      return fail("bad header " + h.name);
    t->headers = curl_slist_append(t->headers, (h.name + ": " + h.value).c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  // Lets Poll get from a finished easy handle back to its Transfer. The pointer stays valid when t
  // moves into the map, since only the ownership moves.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return fail("cannot start a transfer");
  transfers_[id] = std::move(t);
}

void CurlHttpTransport::Finish(Transfer& t, int curlCode) {
  HttpResponse r;
  if (curlCode == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.body = std::move(t.reply);
    Trace::Log("http " + t.method + " " + traceUrl(t.url) + " -> " + std::to_string(r.status));
  } else {
    r.timedOut = curlCode == CURLE_OPERATION_TIMEDOUT;
    // curl does not fill the buffer for every failure; the general text for the code stands in
    // then.
    r.error = t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    Trace::Log("http " + t.method + " " + traceUrl(t.url) + " -> " + (r.timedOut ? "timed out" : "failed: " + r.error));
  }
  done_.push_back({t.id, std::move(r)});
}

void CurlHttpTransport::Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) {
  if (multi_ && !transfers_.empty()) {
    CURLM* m = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(m, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      // Read before the handle is removed, which invalidates msg.
      int code = msg->data.result;
      curl_multi_remove_handle(m, msg->easy_handle);
      if (!t) continue;
      // Copied out because erase destroys the Transfer that t points to.
      uint64_t id = t->id;
      Finish(*t, code);
      transfers_.erase(id);
    }
  }
  for (auto& d : done_) finished.push_back(std::move(d));
  done_.clear();
}

void CurlHttpTransport::Cancel(uint64_t id) {
  auto it = transfers_.find(id);
  if (it != transfers_.end()) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
  }
  // Also drops a result still waiting for Poll, so a cancelled id is not delivered later.
  done_.erase(std::remove_if(done_.begin(), done_.end(), [id](const auto& d) { return d.first == id; }), done_.end());
}
