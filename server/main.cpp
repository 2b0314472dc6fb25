// fishing-server: the game server program, and its operator commands.

#include <fstream>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "server/database.h"
#include "server/game_server.h"
#include "server/game_store.h"
#include "server/schema.h"
#include "server/text_number.h"

namespace {

// Printed to stdout for --help and appended to the errors for an unknown option or command. The
// defaults in it are plain text, not read from the settings, so a changed default has to be
// changed here too.
const char kUsage[] =
    "usage: fishing-server [options]            run the server\n"
    "       fishing-server [--db URL] ban ID     ban a player (saves answer \"is_banned\")\n"
    "       fishing-server [--db URL] unban ID   lift a ban\n"
    "\n"
    "options:\n"
    "  --db sqlite:PATH | postgres:CONNINFO   storage (default sqlite:fishing-server.db)\n"
    "  --host ADDRESS          address to listen on (default 127.0.0.1)\n"
    "  --port N                port (default 8080; 0 picks a free one)\n"
    "  --threads N             request threads and database connections (default 8)\n"
    "  --schedule FILE         tournament schedule (JSON)\n"
    "  --tournament-now        start a tournament at once\n"
    "  --promo FILE            cross-promotion answers (JSON)\n"
    "  --species-bounds FILE   heaviest weight per species in kg (JSON)\n"
    "  --fish-catalog FILE     bounds from the game's fish catalog (default: the build's content/fish.json)\n"
    "  --max-body BYTES        largest request body accepted (default 65536)\n"
    "  --header-timeout S      seconds a request's header may take to arrive (default 10)\n"
    "  --body-timeout S        seconds its body may take after the header (default 10)\n"
    "  --idle-timeout S        seconds a kept-alive connection may wait for its next request (default 5)\n"
    "  --max-connections N     open connections in all (default 20000)\n"
    "  --max-connections-per-address N   open connections from one address (default 256)\n"
    "  --register-rate N       new accounts per minute from one address, as a burst too (default 20)\n"
    "  --default-country CC    country code of new players when the request names none\n";

// Returns the exit status so that a caller can write "return fail(...)": each error path of the
// program ends with 2, while help, a done command and an ordinary stop end with 0.
int fail(const std::string& message) {
  std::fprintf(stderr, "fishing-server: %s\n", message.c_str());
  return 2;
}

// Works on the database directly, without starting a server. Whatever word is not "ban" lifts the
// ban, so the caller must let only "ban" and "unban" through; database errors leave as exceptions
// for main to report.
int banCommand(const std::string& url, const std::string& command, const std::string& idText) {
  auto id = gameserver::parseInt(idText, 0, INT32_MAX);
  if (!id) return fail("\"" + idText + "\" is not a player id");
  auto db = gameserver::openDatabase(url, 1);
  // The schema is brought up to date first, as the command may be run before any server has opened
  // this database.
  gameserver::migrateSchema(*db);
  // A default configuration: apart from the database, options given along with the command have no
  // effect on it.
  gameserver::ServerConfig config;
  gameserver::GameStore store(*db, config);
  if (!store.setBanned(*id, command == "ban")) return fail("no player " + idText);
  std::printf("%s %s\n", command == "ban" ? "banned" : "unbanned", idText.c_str());
  return 0;
}

}  // namespace

// Options are read from left to right, so of two settings of one value the later wins. Words that
// are not options are only gathered, and become the command after the loop; "ban 7 --db URL"
// therefore works like "--db URL ban 7".
int main(int argc, char** argv) {
  gameserver::ServerConfig config;
  std::string host = "127.0.0.1";
  int port = 8080;
  std::vector<std::string> words;
  bool boundsGiven = false;
  try {
    for (int i = 1; i < argc; ++i) {
      std::string a = argv[i];
      // Takes the argument after the option and moves i onto it, so the loop's own ++i then skips
      // it. The value is not looked at: "--host --port" makes "--port" the host.
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
        return argv[++i];
      };
      // A number outside the option's range stops the program instead of being clamped: "--threads
      // 0" ends with a message naming 1 to 1024. The ranges also keep the casts to int below from
      // overflowing.
      auto number = [&](int64_t min, int64_t max) {
        std::string v = value();
        auto n = gameserver::parseInt(v, min, max);
        if (!n) throw std::runtime_error(a + ": \"" + v + "\" is not a number from " + std::to_string(min) +
                                         " to " + std::to_string(max));
        return *n;
      };
      if (a == "--help" || a == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
      } else if (a == "--db") {
        config.database = value();
      } else if (a == "--host") {
        host = value();
      } else if (a == "--port") {
        port = static_cast<int>(number(0, 65535));
      } else if (a == "--threads") {
        config.threads = static_cast<int>(number(1, 1024));
      } else if (a == "--schedule") {
        gameserver::loadSchedule(value(), config);
      } else if (a == "--tournament-now") {
        config.tournamentNow = true;
      } else if (a == "--promo") {
        gameserver::loadPromo(value(), config);
      } else if (a == "--species-bounds") {
        gameserver::loadSpeciesBounds(value(), config);
        boundsGiven = true;
      } else if (a == "--fish-catalog") {
        gameserver::loadFishCatalog(value(), config);
        boundsGiven = true;
      } else if (a == "--max-body") {
        // At most 64 << 20 = 67108864 bytes, which is 64 MiB.
        config.maxBodyBytes = static_cast<size_t>(number(1024, 64 << 20));
      } else if (a == "--header-timeout") {
        // Seconds on the command line, milliseconds in the settings: the largest, 3600, becomes
        // 3600000 and still fits an int.
        config.http.headerTimeoutMs = static_cast<int>(number(1, 3600)) * 1000;
      } else if (a == "--body-timeout") {
        config.http.bodyTimeoutMs = static_cast<int>(number(1, 3600)) * 1000;
      } else if (a == "--idle-timeout") {
        config.http.idleTimeoutMs = static_cast<int>(number(1, 3600)) * 1000;
      } else if (a == "--max-connections") {
        config.http.maxConnections = static_cast<int>(number(1, 1000000));
      } else if (a == "--max-connections-per-address") {
        config.http.maxConnectionsPerAddress = static_cast<int>(number(1, 1000000));
      } else if (a == "--register-rate") {
        // One number fills both fields, the rate and the burst: 20 gives {20, 20}.
        double rate = static_cast<double>(number(1, 1000000));
        config.registrations = {rate, rate};
      } else if (a == "--default-country") {
        config.defaultCountry = value();
      } else if (!a.empty() && a[0] == '-') {
        // A lone "-" ends here too, while an empty argument counts as a word and is refused below
        // as an unknown command.
        throw std::runtime_error("unknown option " + a + "\n" + kUsage);
      } else {
        words.push_back(a);
      }
    }
    // Commands return before the signal setup, so Ctrl-C still ends them in the usual way.
    if (!words.empty()) {
      if ((words[0] == "ban" || words[0] == "unban") && words.size() == 2) {
        return banCommand(config.database, words[0], words[1]);
      }
      return fail(std::string("unknown command\n") + kUsage);
    }

    // Signals are taken by sigwait below, not by whichever thread they hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This has to come before the GameServer exists: threads inherit the mask of the thread that
    // starts them, and one started earlier could still be killed by the signal.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed raises SIGPIPE, which by default ends the
    // process; ignored, the write just fails with an error.
    signal(SIGPIPE, SIG_IGN);
    // Every connection is a descriptor: take all the system allows.
    rlimit files{};
    // Raises the soft limit to the hard one, say from 1024 to 4096, which needs no privilege. If
    // that fails the server runs on with the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
      files.rlim_cur = files.rlim_max;
      setrlimit(RLIMIT_NOFILE, &files);
    }

#ifdef FISHING_DEFAULT_CONTENT_DIR
    // Without bounds of its own, the server takes them from the game's catalog next to it.
    if (!boundsGiven) {
      std::string catalog = std::string(FISHING_DEFAULT_CONTENT_DIR) + "/fish.json";
      // A default catalog that cannot be opened is passed over, and the server starts without it;
      // one named by --fish-catalog goes straight to the loader.
      if (std::ifstream(catalog)) gameserver::loadFishCatalog(catalog, config);
    }
#endif
    gameserver::GameServer server(config);
    if (!server.Start(host, port)) return fail("cannot listen on " + host + ":" + std::to_string(port));
    // Prints the server's own port rather than the one asked for, since with --port 0 that would
    // read 0.
    std::printf("fishing-server listening on %s:%d\n", host.c_str(), server.port());
    // Output to a pipe or file is buffered, so without the flush a program waiting for this line
    // would not see it while the server runs.
    std::fflush(stdout);
    int received = 0;
    // The main thread sleeps here until SIGINT or SIGTERM arrives, then stops the server in order.
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}
