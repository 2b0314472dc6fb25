/*
 * Wires the database, the game service and the HTTP front together and routes requests. The
 * constructor prepares storage and service; Start then opens the port, and the front calls serve
 * for its requests. A POST is parsed into a Form, passes the registration limit if it asks for an
 * account, and goes to GameService::handle, while other methods reach only the cross-promotion
 * path. Replies return through sendReply or errorReply.
 */
#include "server/game_server.h"

#include "server/form_parser.h"
#include "server/http_front.h"
#include "server/schema.h"

namespace gameserver {

namespace {

void errorReply(HttpResponse& res, int status) {
  res.status = status;
  res.body = "ERROR";
}

void sendReply(Reply reply, HttpResponse& res) {
  res.status = reply.status;
  if (reply.retryAfterSeconds > 0) res.headers.emplace_back("Retry-After", std::to_string(reply.retryAfterSeconds));
  res.body = std::move(reply.body);
  res.contentType = std::move(reply.contentType);
}

}  // namespace

// The limiter reads config_, not the argument, which has been moved from by then; this works
// because config_ is declared before registerLimiter_.
GameServer::GameServer(ServerConfig config) : config_(std::move(config)), registerLimiter_(config_.registrations) {
  db_ = openDatabase(config_.database, config_.threads > 0 ? config_.threads : 1);
  // The schema must be in place before the service is built on the database.
  migrateSchema(*db_);
  service_ = std::make_unique<GameService>(*db_, config_);
  service_->store().startRankings();
  if (config_.tournamentNow) service_->tournaments().startNow(service_->now());
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(const std::string& host, int port) {
  if (http_) return false;
  http_ = std::make_unique<HttpFront>(config_, [this](const HttpRequest& req, HttpResponse& res) { serve(req, res); });
  port_ = http_->listenInBackground(host, port);
  // A negative port means listening failed; the front is dropped so that Start can be tried again.
  if (port_ < 0) {
    port_ = 0;
    http_.reset();
    return false;
  }
  return true;
}

// Game endpoint: a form POST to any path. Cross-promotion: GET of one path.
void GameServer::serve(const HttpRequest& req, HttpResponse& res) {
  if (req.method == "POST") {
    Form form;
    // A malformed form gets ERROR with status 200, as the service's own errors do.
    if (!parseForm(req.header("Content-Type"), req.body, form)) return errorReply(res, 200);
    auto query = form.find("QUERY");
    if (query != form.end() && query->second == "REGISTER") {
      // Accounts cost nothing to ask for: one address may not make them by the thousand.
      int retryAfter = 0;
      if (!registerLimiter_.allow(req.addressKey, service_->now(), retryAfter)) {
        Reply refused;
        refused.status = 429;
        refused.body = "ERROR";
        refused.retryAfterSeconds = retryAfter;
        return sendReply(refused, res);
      }
    }
    RequestInfo info{req.header("X-Player-Token"), req.header("Accept-Language"), req.remoteAddress};
    return sendReply(service_->handle(form, info), res);
  }
  if (req.path != "/api_v3/cross_api.php") return errorReply(res, 404);
  Form params;
  parseUrlEncoded(req.query, params);
  auto param = [&](std::string_view key) {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
  };
  std::string method = param("method");
  if (method == "loadConfig") return sendReply(service_->promoConfig(), res);
  if (method == "getGetDataCross") return sendReply(service_->promoList(param("api_key")), res);
  errorReply(res, 404);
}

void GameServer::Stop() {
  if (!http_) return;
  // Requests in flight use the front and the service, so they are waited for before the front is
  // destroyed. A second call finds http_ empty and does nothing.
  http_->stopAndJoin();
  http_.reset();
  port_ = 0;
}

}  // namespace gameserver
