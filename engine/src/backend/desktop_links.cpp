// SPDX-License-Identifier: MIT
#include "engine/desktop_links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "engine/log.h"

extern char** environ;

namespace eng {

namespace {

// Logs what the handler prints, line by line, then waits for it so that it leaves no zombie.
void WatchHandler(pid_t pid, int output, std::string program) {
  std::string pending;
  char buffer[512];
  for (ssize_t n; (n = read(output, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
      if (nl > 0) LogInfo("LINKS: " + program + ": " + pending.substr(0, std::min<size_t>(nl, 400)));
  }
  if (!pending.empty()) LogInfo("LINKS: " + program + ": " + pending.substr(0, 400));
  close(output);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    LogWarning("LINKS: " + program + " ended with status " + std::to_string(WEXITSTATUS(status)) +
               " (is a web browser or mail program set up?)");
}

}  // namespace

void DesktopLinkOpener::Open(const std::string& url) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    LogWarning(std::string("LINKS: cannot open '") + url + "': " + std::strerror(errno));
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  std::string arg = url;
  char* argv[] = {program_.data(), arg.data(), nullptr};
  pid_t pid;
  int err = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (err != 0) {
    close(out[0]);
    LogWarning("LINKS: cannot start " + program_ + ": " + std::strerror(err) +
               (err == ENOENT ? " (install xdg-utils)" : ""));
    return;
  }
  std::thread(WatchHandler, pid, out[0], program_).detach();
}

}  // namespace eng
