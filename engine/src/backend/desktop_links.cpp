#include "engine/desktop_links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/log.h"

extern char** environ;

namespace eng {

DesktopLinkOpener::~DesktopLinkOpener() { ReapFinished(); }

void DesktopLinkOpener::ReapFinished() {
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void DesktopLinkOpener::Open(const std::string& url) {
  ReapFinished();
  // The address is one argument of xdg-open; it was checked (https or mailto, no spaces) before.
  char program[] = "xdg-open";
  std::string arg = url;
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid;
  int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (err != 0) {
    LogWarning(std::string("LINKS: cannot start xdg-open: ") + std::strerror(err) + " (install xdg-utils)");
    return;
  }
  children_.push_back(pid);
}

}  // namespace eng
