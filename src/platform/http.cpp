/*
 * Sends HTTP requests through a replaceable transport and hands replies to callbacks from Deliver,
 * never from Send itself. Send files a pending entry under a fresh id; replies from the transport
 * and failures made locally in offline_ meet in one list in Deliver, which matches them to entries
 * by id. An entry leaves pending_ before its callback runs, so a second reply for the same id
 * finds nothing and is dropped.
 */
#include "platform/http.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

namespace HttpForm {

std::string Escape(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so a byte above 127 gives a shift result from 8 to 15 and not a negative index: the
  // UTF-8 bytes C3 A9 become %C3%A9.
  for (unsigned char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Encode(const HttpFields& fields) {
  std::string out;
  for (const auto& f : fields) {
    if (!out.empty()) out += '&';
    out += Escape(f.first);
    out += '=';
    out += Escape(f.second);
  }
  return out;
}

std::string WithQuery(const std::string& url, const HttpFields& fields) {
  if (fields.empty()) return url;
  // A url that already has a query is extended: "a?x=1" with y=2 gives "a?x=1&y=2".
  return url + (url.find('?') == std::string::npos ? '?' : '&') + Encode(fields);
}

}  // namespace HttpForm

HttpSystem::~HttpSystem() = default;

// The entries stay in pending_, because Deliver needs them to find the callbacks for the failures
// queued here.
void HttpSystem::SetTransport(std::unique_ptr<HttpTransport> transport) {
  // Requests in flight on the old transport will never answer now.
  for (const Pending& p : pending_) {
    if (transport_) transport_->Cancel(p.id);
    HttpResponse r;
    r.error = "the connection was replaced";
    offline_.push_back({p.id, r});
  }
  transport_ = std::move(transport);
}

uint64_t HttpSystem::Send(Behaviour* owner, const HttpRequest& request, HttpCallback done) {
  uint64_t id = nextId_++;
  // The raw pointer is kept beside the Ref so OnComponentDestroyed can match by address; the flag
  // tells a request sent without an owner from one whose owner has gone.
  pending_.push_back({id, owner != nullptr, Ref<Behaviour>(owner), owner, std::move(done)});
  if (transport_) {
    if (waitForReplies_) deadlines_.push_back({id, SteadySeconds() + std::max(0.1f, request.timeoutSeconds)});
    transport_->Start(id, request);
  } else {
    HttpResponse r;
    r.error = "no network";
    offline_.push_back({id, r});
  }
  return id;
}

uint64_t HttpSystem::Get(Behaviour* owner, const std::string& url, HttpCallback done, float timeoutSeconds,
                         const std::vector<HttpHeader>& headers) {
  HttpRequest r;
  r.url = url;
  r.headers = headers;
  r.timeoutSeconds = timeoutSeconds;
  return Send(owner, r, std::move(done));
}

uint64_t HttpSystem::PostForm(Behaviour* owner, const std::string& url, const HttpFields& fields, HttpCallback done,
                              float timeoutSeconds, const std::vector<HttpHeader>& headers) {
  HttpRequest r;
  r.method = "POST";
  r.url = url;
  r.headers = headers;
  r.body = HttpForm::Encode(fields);
  r.contentType = "application/x-www-form-urlencoded";
  r.timeoutSeconds = timeoutSeconds;
  return Send(owner, r, std::move(done));
}

void HttpSystem::Deliver() {
  std::vector<std::pair<uint64_t, HttpResponse>> finished;
  // Swapping empties offline_ first, so a failure queued by a callback below waits for the next
  // Deliver.
  finished.swap(offline_);
  if (transport_) transport_->Poll(finished);
  // In this mode the call blocks until each request with a deadline is answered, overdue or no
  // longer pending.
  if (waitForReplies_ && transport_) {
    auto answered = [&](uint64_t id) {
      for (auto& f : finished)
        if (f.first == id) return true;
      return false;
    };
    for (;;) {
      // Requests still without a reply, and not past their time-out (the transport reports those).
      deadlines_.erase(std::remove_if(deadlines_.begin(), deadlines_.end(),
                                      [&](const std::pair<uint64_t, double>& d) {
                                        // The extra second lets the transport report its own
                                        // time-out first: a 10 second limit is waited on for up to
                                        // 11.
                                        return answered(d.first) || SteadySeconds() > d.second + 1.0 ||
                                               std::none_of(pending_.begin(), pending_.end(),
                                                            [&](const Pending& p) { return p.id == d.first; });
                                      }),
                       deadlines_.end());
      if (deadlines_.empty()) break;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      transport_->Poll(finished);
    }
  }
  for (auto& f : finished) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == f.first; });
    if (it == pending_.end()) continue;  // cancelled
    Pending p = std::move(*it);
    pending_.erase(it);
    if (p.hasOwner) {
      Behaviour* b = p.owner.get();
      // The reply is dropped without a call, since the callback may use the owner.
      if (!b || b->IsDestroyPending()) continue;
    }
    // A callback may send the next request; pending_ is not touched past this point.
    if (p.done) p.done(f.second);
  }
}

// A reply already queued for an erased entry is skipped later by Deliver, as its id is no longer
// found.
void HttpSystem::OnComponentDestroyed(Component* c) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->hasOwner && it->ownerRaw == c) {
      if (transport_) transport_->Cancel(it->id);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}
