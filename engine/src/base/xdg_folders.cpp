// SPDX-License-Identifier: MIT
#include "engine/xdg_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace eng {

namespace {

namespace fs = std::filesystem;

// $name when it holds an absolute path, else `fallback` below the home folder ("" without one).
std::string BaseFolder(const char* name, const char* fallback) {
  // A relative value counts as unset.
  const char* value = std::getenv(name);
  if (value && value[0] == '/') return value;
  std::string home = HomeFolder();
  return home.empty() ? "" : home + "/" + fallback;
}

// user-dirs.dirs holds lines like  XDG_PICTURES_DIR="$HOME/Bilder"  (only absolute or $HOME-relative
// values are valid there).
std::string PicturesFolder() {
  std::string home = HomeFolder();
  std::string config = BaseFolder("XDG_CONFIG_HOME", ".config");
  if (!config.empty()) {
    std::ifstream dirs(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(dirs, line);) {
      if (!line.starts_with(key) || line.back() != '"') continue;
      // Cuts off the key, which includes the opening quote, and the closing quote.
      std::string value = line.substr(key.size(), line.size() - key.size() - 1);
      if (value.starts_with("$HOME")) {
        if (home.empty()) continue;
        // 5 is the length of "$HOME": with home "/home/a", "$HOME/Bilder" becomes
        // "/home/a/Bilder".
        value = home + value.substr(5);
      }
      if (value.starts_with("/")) return value;
    }
  }
  return home.empty() ? "" : home + "/Pictures";
}

}  // namespace

// The user database is asked only when HOME is unset or not absolute; "" means neither gave an
// absolute path.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  const passwd* user = getpwuid(getuid());
  if (user && user->pw_dir && user->pw_dir[0] == '/') return user->pw_dir;
  return "";
}

std::string XdgFolderPath(XdgFolder kind) {
  switch (kind) {
    case XdgFolder::Config: return BaseFolder("XDG_CONFIG_HOME", ".config");
    case XdgFolder::Data: return BaseFolder("XDG_DATA_HOME", ".local/share");
    case XdgFolder::Cache: return BaseFolder("XDG_CACHE_HOME", ".cache");
    case XdgFolder::State: return BaseFolder("XDG_STATE_HOME", ".local/state");
    case XdgFolder::Pictures: return PicturesFolder();
  }
  return "";
}

// Keeps the order of the list and drops empty or relative parts: "/a::b:/c" gives /a and /c. The
// default serves only for an unset or empty variable, so a list of relative parts gives no
// folders.
std::vector<std::string> XdgConfigDirs() {
  const char* value = std::getenv("XDG_CONFIG_DIRS");
  std::string list = value && *value ? value : "/etc/xdg";
  std::vector<std::string> dirs;
  size_t start = 0;
  for (;;) {
    size_t colon = list.find(':', start);
    std::string dir = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (dir.starts_with("/")) dirs.push_back(dir);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return dirs;
}

// Creates the missing levels from the top down, each for the owner alone; levels that exist keep
// their mode. `error` must not be null, and levels made before a failure stay.
bool MakePrivateFolders(const std::string& folder, std::string* error) {
  fs::path level;
  std::error_code ec;
  for (const fs::path& part : fs::path(folder)) {
    level /= part;
    if (::mkdir(level.c_str(), 0700) == 0) continue;
    // Saved at once, since the is_directory call below may change errno.
    const int err = errno;
    // Some file systems answer EINVAL, not EEXIST, for the root (the browser's).
    if (err == EEXIST || fs::is_directory(level, ec)) continue;
    *error = level.string() + ": " + std::strerror(err);
    return false;
  }
  // EEXIST also comes for an ordinary file, so the whole path is checked once more.
  if (!fs::is_directory(folder, ec)) {
    *error = folder + " is not a folder";
    return false;
  }
  return true;
}

// Creates the folder if needed, since statvfs needs an existing path. 0 stands for a failure or a
// folder that cannot be written as well as for a full disk.
unsigned long long RoomIn(const std::string& folder) {
  std::string error;
  struct statvfs fs {};
  if (!MakePrivateFolders(folder, &error) || ::access(folder.c_str(), W_OK) != 0 || ::statvfs(folder.c_str(), &fs) != 0)
    return 0;
  // Widened before multiplying, so that the product does not overflow where the fields are 32
  // bits: 2000000 blocks of 4096 bytes are 8192000000.
  return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize;
}

}  // namespace eng
