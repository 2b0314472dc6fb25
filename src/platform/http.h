// HTTP for the game: GET and form POST with headers and a time-out. Replies are handed to
// their callbacks on the main thread at the start of a frame (the input phase), never from
// inside the call that sent the request. A callback bound to a component is dropped if the
// component dies before the reply comes.
//
// The transport does the network part: libcurl on the desktop, fetch in the browser, an
// in-process one for the embedded server and tests.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"

struct HttpHeader {
  std::string name, value;
};

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;         // POST only
  std::string contentType;  // of the body; "" sends none
  float timeoutSeconds = 15.0f;
};

struct HttpResponse {
  int status = 0;           // the HTTP status; 0 when no answer came
  std::string body;
  std::string error;        // why no answer came; "" when one did
  bool timedOut = false;
  bool ok() const { return status >= 200 && status < 300; }
};

using HttpFields = std::vector<std::pair<std::string, std::string>>;
using HttpCallback = std::function<void(const HttpResponse&)>;

namespace HttpForm {
// application/x-www-form-urlencoded: letters, digits and -._~ stay, a space is '+', the rest %XX.
std::string Escape(const std::string& text);
std::string Encode(const HttpFields& fields);
// "url?a=1&b=2" (or "&..." when url already has a query); url alone for no fields.
std::string WithQuery(const std::string& url, const HttpFields& fields);
}  // namespace HttpForm

// Moves requests over the network. Start never reports; replies come out of Poll.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual const char* name() const = 0;
  virtual void Start(uint64_t id, const HttpRequest& request) = 0;
  // Appends the replies that arrived since the last call.
  virtual void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) = 0;
  // The request's reply is no longer wanted (its sender died).
  virtual void Cancel(uint64_t /*id*/) {}
};

// The engine's HTTP (engine.System<HttpSystem>()). Without a transport every request
// fails with "no network".
class HttpSystem : public EngineSystem {
 public:
  explicit HttpSystem(Engine&) {}
  ~HttpSystem() override;
  // Replies come before the frame's pointer events.
  int Order() const override { return -200; }

  void SetTransport(std::unique_ptr<HttpTransport> transport);
  HttpTransport* transport() const { return transport_.get(); }

  // Sends a request; done gets the reply later. owner may be nullptr (the reply is then
  // always delivered). Returns the request's id.
  uint64_t Send(Behaviour* owner, const HttpRequest& request, HttpCallback done);
  uint64_t Get(Behaviour* owner, const std::string& url, HttpCallback done, float timeoutSeconds = 15.0f,
               const std::vector<HttpHeader>& headers = {});
  uint64_t PostForm(Behaviour* owner, const std::string& url, const HttpFields& fields, HttpCallback done,
                    float timeoutSeconds = 15.0f, const std::vector<HttpHeader>& headers = {});
  // Requests whose reply has not been handed over yet.
  int pendingCount() const { return static_cast<int>(pending_.size()); }

  // Hands every reply that has arrived to its callback.
  void Deliver();
  // Headless runs: each frame first waits (up to the requests' time-outs) until every sent
  // request has its reply, so a reply comes on the frame after its request whatever the
  // machine's speed, and a run with a given seed repeats exactly.
  void SetWaitForReplies(bool on) { waitForReplies_ = on; }
  void OnInput() override { Deliver(); }
  void OnComponentDestroyed(Component* c) override;

 private:
  struct Pending {
    uint64_t id;
    bool hasOwner;
    Ref<Behaviour> owner;
    const Component* ownerRaw;
    HttpCallback done;
  };
  std::unique_ptr<HttpTransport> transport_;
  std::vector<Pending> pending_;
  std::vector<std::pair<uint64_t, HttpResponse>> offline_;  // failures made without a transport
  uint64_t nextId_ = 1;
  bool waitForReplies_ = false;
  std::vector<std::pair<uint64_t, double>> deadlines_;  // request id, seconds of the steady clock
};
