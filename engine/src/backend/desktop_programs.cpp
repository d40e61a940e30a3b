// SPDX-License-Identifier: MIT
#include "engine/desktop_programs.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/log.h"

extern char** environ;

namespace eng {

namespace {

constexpr size_t kLongestLine = 400;

// Logs a program's output line by line.
class LineLog {
 public:
  explicit LineLog(std::string prefix) : prefix_(std::move(prefix)) {}
  ~LineLog() {
    if (!pending_.empty()) LogInfo(prefix_ + pending_.substr(0, kLongestLine));
  }
  /// Reads what the pipe holds now; false once it has ended (every writer closed it) or failed.
  bool Drain(int pipe) {
    char buffer[512];
    for (;;) {
      ssize_t n = read(pipe, buffer, sizeof buffer);
      if (n == 0) return false;
      if (n < 0) return errno == EINTR || errno == EAGAIN;
      pending_.append(buffer, static_cast<size_t>(n));
      for (size_t nl; (nl = pending_.find('\n')) != std::string::npos; pending_.erase(0, nl + 1))
        if (nl > 0) LogInfo(prefix_ + pending_.substr(0, std::min(nl, kLongestLine)));
    }
  }

 private:
  std::string prefix_;
  std::string pending_;
};

int Reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1;
}

// The waiter: logs the output and reaps the program. Its end is reported as soon as it comes, after
// the lines it printed before it: a helper it left running (a mail program) may keep the output open
// much longer. Without pidfds the end is seen once the output closes.
void Watch(pid_t pid, int output, std::string prefix, std::function<void(int)> exited) {
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  bool running = true;
  {
    LineLog log(std::move(prefix));
    for (;;) {
      pollfd fds[2] = {{output, POLLIN, 0}, {pidfd, POLLIN, 0}};
      if (poll(fds, running && pidfd >= 0 ? 2 : 1, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      bool open = log.Drain(output);
      if (running && pidfd >= 0 && fds[1].revents) {
        running = false;
        int status = Reap(pid);
        if (exited) exited(status);
      }
      if (!open) break;
    }
  }
  close(output);
  if (pidfd >= 0) close(pidfd);
  if (running) {
    int status = Reap(pid);
    if (exited) exited(status);
  }
}

// True when `program` is an executable file in a folder of PATH (as posix_spawnp looks it up).
bool FoundOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t colon = std::min(folders.find(':', start), folders.size());
    std::string folder = folders.substr(start, colon - start);
    if (::access(((folder.empty() ? "." : folder) + "/" + program).c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

}  // namespace

bool StartProgram(ProgramDef def) {
  const std::string& program = def.args.empty() ? std::string() : def.args[0];
  auto refuse = [&](int err) {
    LogWarning(def.logPrefix + ": cannot start " + program + ": " + std::strerror(err) +
               (err == ENOENT && !def.package.empty() ? " (install " + def.package + ")" : ""));
    return false;
  };
  if (program.empty()) return refuse(EINVAL);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return refuse(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, def.input.empty() ? "/dev/null" : def.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  // Whatever the app has open, with or without close-on-exec, stays the app's.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  std::vector<char*> argv;
  for (std::string& a : def.args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (err != 0) {
    close(out[0]);
    return refuse(err);
  }
  fcntl(out[0], F_SETFL, fcntl(out[0], F_GETFL) | O_NONBLOCK);
  std::thread(Watch, pid, out[0], def.logPrefix + ": " + program + ": ", std::move(def.exited)).detach();
  return true;
}

bool ComposeMail(const MailDraft& draft, std::function<void(bool)> done) {
  return StartProgram({.args = {"xdg-email", "--subject", draft.subject, "--body", draft.body, "--attach",
                                draft.attachment},
                       .logPrefix = "SHARE",
                       .package = "xdg-utils",
                       // xdg-email returns once the mail program has the message.
                       .exited = [done = std::move(done)](int status) {
                         if (done) done(status == 0);
                       }});
}

bool CopyFileToClipboard(const std::string& file, const std::string& mimeType) {
  // Under Wayland, wl-copy; under X11, and under Wayland through XWayland when wl-copy is not
  // installed, xclip.
  std::vector<ProgramDef> tools;
  if (std::getenv("WAYLAND_DISPLAY"))
    tools.push_back({.args = {"wl-copy", "--type", mimeType}, .input = file, .logPrefix = "SHARE", .package = "wl-clipboard"});
  if (std::getenv("DISPLAY"))
    tools.push_back({.args = {"xclip", "-selection", "clipboard", "-t", mimeType, "-i", file}, .logPrefix = "SHARE",
                     .package = "xclip"});
  if (tools.empty()) {
    LogWarning("SHARE: no desktop clipboard here");
    return false;
  }
  for (ProgramDef& tool : tools)
    if (FoundOnPath(tool.args[0])) return StartProgram(std::move(tool));
  return StartProgram(std::move(tools.front()));  // its warning names the package to install
}

}  // namespace eng
