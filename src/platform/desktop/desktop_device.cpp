#include "platform/desktop/desktop_device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/log.h"

extern char** environ;

bool DesktopDevice::Launch(const std::string& url) {
  // No shell: the address is one argument, so nothing in it is interpreted.
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Debug::LogWarning("cannot open address with the system handler");
    return false;
  }
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap the helper
  Trace::Log("opened address with xdg-open");
  return true;
}
