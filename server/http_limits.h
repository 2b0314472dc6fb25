#pragma once
// What the HTTP front allows a connection: how long each stage of a request may take and
// how many connections may be open, in all and from one address.

#include <cstddef>

namespace gameserver {

struct HttpLimits {
  int headerTimeoutMs = 10000;  // from a request's first byte to the end of its header
  int bodyTimeoutMs = 10000;    // from the end of the header to the end of the body
  int idleTimeoutMs = 5000;     // a kept-alive connection waiting for its next request
  int writeTimeoutMs = 10000;   // sending one reply to a client that reads slowly
  int maxConnections = 20000;
  int maxConnectionsPerAddress = 256;  // phones behind one carrier address share it
  size_t maxHeaderBytes = 16 * 1024;
};

}  // namespace gameserver
