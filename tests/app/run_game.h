// Runs the game executable the tests were built with and collects what it printed.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Arguments are passed through a shell, so keep them to flags, numbers and temp paths.
inline RunResult RunGame(const std::string& args) {
  std::string cmd = std::string(FISHING_BINARY_DIR) + "/fishing " + args + " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
