// SPDX-License-Identifier: MIT
// A stand-in for the programs the app starts: prints every descriptor it has open and what each
// points at ("fd 0 /dev/null"), then each argument ("arg ..."), one a line, and ends with the exit
// status given by its first argument ("exit 3"), or by the signal it names ("signal 15").
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return 100;
  const int own = dirfd(dir);
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    int fd = std::atoi(entry->d_name);
    if (fd == own) continue;
    char target[4096] = {};
    std::string link = std::string("/proc/self/fd/") + entry->d_name;
    if (readlink(link.c_str(), target, sizeof target - 1) < 0) std::strcpy(target, "?");
    std::printf("fd %d %s\n", fd, target);
  }
  closedir(dir);
  for (int i = 1; i < argc; ++i) std::printf("arg %s\n", argv[i]);
  std::fflush(stdout);
  if (argc > 2 && std::strcmp(argv[1], "signal") == 0) raise(std::atoi(argv[2]));
  if (argc > 2 && std::strcmp(argv[1], "exit") == 0) return std::atoi(argv[2]);
  return 0;
}
