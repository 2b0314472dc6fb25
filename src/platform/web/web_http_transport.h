// HTTP in the browser through Emscripten's fetch (an XMLHttpRequest underneath). The
// browser calls back between frames on the main thread; replies wait here until the engine
// polls. Another origin's server must allow the page with CORS headers.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/http.h"

struct emscripten_fetch_t;

class WebHttpTransport : public HttpTransport {
 public:
  WebHttpTransport();
  ~WebHttpTransport() override;
  const char* name() const override { return "fetch"; }
  void Start(uint64_t id, const HttpRequest& request) override;
  void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;
  void Cancel(uint64_t id) override;

  // Requests the browser has not answered yet.
  int inFlight() const { return static_cast<int>(flights_.size()); }

 private:
  struct Flight;
  static void OnDone(emscripten_fetch_t* fetch);
  void Finish(Flight* f, emscripten_fetch_t* fetch);

  std::unordered_map<uint64_t, std::unique_ptr<Flight>> flights_;
  std::vector<std::pair<uint64_t, HttpResponse>> done_;
  // Set while alive so that a late browser callback after destruction is ignored.
  std::shared_ptr<WebHttpTransport*> self_ = std::make_shared<WebHttpTransport*>(this);
};
