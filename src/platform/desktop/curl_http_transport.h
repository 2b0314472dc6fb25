// HTTP on the desktop through libcurl's multi interface: requests run side by side without
// threads, and each Poll (once per frame) moves the transfers on and collects what finished.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/http.h"

class CurlHttpTransport : public HttpTransport {
 public:
  CurlHttpTransport();
  ~CurlHttpTransport() override;
  CurlHttpTransport(const CurlHttpTransport&) = delete;
  CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

  const char* name() const override { return "curl"; }
  void Start(uint64_t id, const HttpRequest& request) override;
  void Poll(std::vector<std::pair<uint64_t, HttpResponse>>& finished) override;
  void Cancel(uint64_t id) override;

  // Transfers that have not finished yet.
  int inFlight() const { return static_cast<int>(transfers_.size()); }

 private:
  struct Transfer;
  void Finish(Transfer& t, int curlCode);

  void* multi_ = nullptr;  // CURLM*
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<uint64_t, HttpResponse>> done_;  // failures found at Start
};
