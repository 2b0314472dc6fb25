#pragma once
// A thin SQLite file layer over the system's default one that writes each commit's log
// frames with one system call instead of two per page. The log's writes are gathered in
// memory and written out when the commit's last frame is in, before SQLite goes on to
// make the commit visible, so a commit has left the process when it returns and a killed
// process loses nothing it acknowledged. They are also written out before anything else
// touches the log (a read, its size, a sync, a truncation, a close) or the shared index
// beside the database, and whenever a write does not follow on from the gathered ones.
// Files written through it are ordinary SQLite files.

#include <cstdint>

namespace gameserver {

// The layer's registered name (registered on the first call), for sqlite3_open_v2.
const char* gatheringVfsName();

struct GatheringVfsStats {
  int64_t commitFlushes = 0;  // gathered writes sent when a commit's last frame came in
  int64_t otherFlushes = 0;   // sent before a read, sync, size, close or a write elsewhere
  int64_t lateFlushes = 0;    // still gathered when SQLite published the log index: should stay 0
};
GatheringVfsStats gatheringVfsStats();

}  // namespace gameserver
