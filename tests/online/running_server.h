// A game server of the test's backend, started for each test on a loopback port; a test
// changes the server's settings in Configure before it starts.
#pragma once

#include <string>

#include "online/online_fixture.h"
#include "server/server_fixture.h"

namespace onlinetest {

class RunningServerTest : public servertest::ServerTest {
 protected:
  virtual void Configure(gameserver::ServerConfig& /*config*/) {}
  void SetUp() override {
    ServerTest::SetUp();
    if (IsSkipped()) return;
    Configure(harness->config);
    harness->start();
  }
  std::string url() { return serverUrl(harness->server->port()); }
};

}  // namespace onlinetest
