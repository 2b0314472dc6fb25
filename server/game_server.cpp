#include "server/game_server.h"

#include "server/http_front.h"
#include "server/schema.h"

namespace gameserver {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool urlDecode(const std::string& in, size_t begin, size_t end, std::string& out) {
  out.clear();
  for (size_t i = begin; i < end; ++i) {
    char c = in[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      if (i + 2 >= end) return false;
      int hi = hexDigit(in[i + 1]);
      int lo = hexDigit(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return true;
}

// "a=1&b=2"; the first value of a repeated key wins. False on a malformed escape.
bool parseUrlEncoded(const std::string& body, Form& form) {
  size_t pos = 0;
  while (pos <= body.size()) {
    size_t amp = body.find('&', pos);
    if (amp == std::string::npos) amp = body.size();
    if (amp > pos) {
      size_t eq = body.find('=', pos);
      if (eq == std::string::npos || eq > amp) eq = amp;
      std::string key, value;
      if (!urlDecode(body, pos, eq, key)) return false;
      if (eq < amp && !urlDecode(body, eq + 1, amp, value)) return false;
      form.emplace(std::move(key), std::move(value));
    }
    pos = amp + 1;
  }
  return true;
}

void errorReply(httplib::Response& res, int status) {
  res.status = status;
  res.set_content("ERROR", "text/plain; charset=utf-8");
}

}  // namespace

GameServer::GameServer(ServerConfig config) : config_(std::move(config)) {
  db_ = openDatabase(config_.database, config_.threads > 0 ? config_.threads : 1);
  migrateSchema(*db_);
  service_ = std::make_unique<GameService>(*db_, config_);
  service_->store().startRankings();
  if (config_.tournamentNow) service_->tournaments().startNow(service_->now());
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(const std::string& host, int port) {
  if (http_) return false;
  http_ = std::make_unique<HttpFront>(config_);
  GameService* service = service_.get();
  http_->Post(".*", [service](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader) {
    Form form;
    if (req.is_multipart_form_data()) {
      // As in url-encoded forms the first value of a repeated field wins; the parts of
      // a later one are read past.
      std::string* value = nullptr;
      bool ok = reader(
          [&](const httplib::MultipartFormData& part) {
            auto [it, added] = form.emplace(part.name, std::string());
            value = added ? &it->second : nullptr;
            return true;
          },
          [&](const char* data, size_t size) {
            if (value) value->append(data, size);
            return true;
          });
      if (!ok) return errorReply(res, res.status >= 400 ? res.status : 413);
    } else {
      std::string body;
      bool ok = reader([&](const char* data, size_t size) {
        body.append(data, size);
        return true;
      });
      if (!ok) return errorReply(res, res.status >= 400 ? res.status : 413);
      if (!parseUrlEncoded(body, form)) return errorReply(res, 200);
    }
    RequestInfo info{req.get_header_value("X-Player-Token"), req.get_header_value("Accept-Language")};
    Reply reply = service->handle(form, info);
    res.status = reply.status;
    if (reply.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
    res.set_content(reply.body, reply.contentType.c_str());
  });
  http_->Get("/api_v3/cross_api.php", [service](const httplib::Request& req, httplib::Response& res) {
    std::string method = req.get_param_value("method");
    Reply reply;
    if (method == "loadConfig") reply = service->promoConfig();
    else if (method == "getGetDataCross") reply = service->promoList(req.get_param_value("api_key"));
    else return errorReply(res, 404);
    res.set_content(reply.body, reply.contentType.c_str());
  });
  port_ = http_->listenInBackground(host, port);
  if (port_ < 0) {
    port_ = 0;
    http_.reset();
    return false;
  }
  return true;
}

void GameServer::Stop() {
  if (!http_) return;
  http_->stopAndJoin();
  http_.reset();
  port_ = 0;
}

}  // namespace gameserver
