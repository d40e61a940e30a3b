// The desktop's folders (XDG base and user directories) and the frame pacing of the desktop loop.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backend.h"
#include "engine/log.h"

namespace eng {

namespace {

// Unset and empty HOME both come back as "", so callers need only test empty().
std::string Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "";
}

// $NAME when it holds an absolute path, else $HOME/fallback ("" without a home).
std::string XdgBase(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A relative value counts as unset: with HOME=/home/u, XDG_CACHE_HOME=tmp still gives
  // /home/u/.cache.
  if (value && value[0] == '/') return value;
  std::string home = Home();
  return home.empty() ? "" : home + "/" + fallback;
}

class DesktopAppFolders : public AppFolders {
 public:
  std::string CacheFolder() override {
    std::string base = XdgBase("XDG_CACHE_HOME", ".cache");
    if (base.empty()) {
      LogWarning("PLATFORM: no cache folder: neither XDG_CACHE_HOME nor HOME is set");
      return "";
    }
    std::string folder = base + "/bibo";
    std::error_code ec;
    // Missing parents are made too, and a folder that already exists is no error, so repeated
    // calls succeed.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
      LogWarning("PLATFORM: cannot make the cache folder '" + folder + "': " + ec.message());
      return "";
    }
    return folder;
  }
};

}  // namespace

std::unique_ptr<AppFolders> CreateDesktopAppFolders() { return std::make_unique<DesktopAppFolders>(); }

// The first matching line with an absolute path wins; a missing file or no such line falls through
// to $HOME/Pictures.
std::string DesktopPicturesFolder() {
  // user-dirs.dirs holds lines like  XDG_PICTURES_DIR="$HOME/Bilder"
  std::string home = Home();
  std::ifstream dirs(XdgBase("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (!line.starts_with(key) || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // The 5 is the length of "$HOME": with home /home/u, "$HOME/Bilder" becomes /home/u/Bilder.
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    if (value.starts_with("/")) return value;
  }
  return home.empty() ? "" : home + "/Pictures";
}

void DesktopFramePacer::WaitForNextFrame(double frameStart) const {
  // Counting from the frame's start takes its work off the wait: at 50 fps, a frame 15 ms in
  // sleeps 5 ms more. The argument turns negative once a frame overruns.
  SleepSeconds(frameStart + 1.0 / fps_ - MonotonicSeconds());
}

}  // namespace eng
