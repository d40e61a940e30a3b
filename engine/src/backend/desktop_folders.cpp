// SPDX-License-Identifier: MIT
// The desktop's folders (engine/xdg_folders.h) and the frame pacing of the desktop loop.
#include <cstdlib>
#include <string>

#include "engine/backend.h"
#include "engine/log.h"
#include "engine/xdg_folders.h"

namespace eng {

namespace {

class DesktopAppFolders : public AppFolders {
 public:
  explicit DesktopAppFolders(std::string app) : app_(std::move(app)) {}

  std::string CacheFolder() override {
    std::string base = XdgFolderPath(XdgFolder::Cache);
    if (base.empty()) {
      LogWarning("PLATFORM: no cache folder: neither XDG_CACHE_HOME nor a home folder is set");
      return "";
    }
    std::string folder = base + "/" + app_;
    std::string error;
    if (!MakePrivateFolders(folder, &error)) {
      LogWarning("PLATFORM: cannot make the cache folder '" + folder + "': " + error);
      return "";
    }
    return folder;
  }

 private:
  std::string app_;
};

// Mesa maps a 1.3 MB index file into memory and writes cache entries beside it; on a disk with less
// room than that, a write through the mapping kills the process with SIGBUS while the window opens.
constexpr unsigned long long kLeastRoomForGlCache = 64ull << 20;

}  // namespace

void PrepareGlDiskCache(const std::string& app) {
  const char* chosen = std::getenv("MESA_SHADER_CACHE_DIR");
  std::string base = XdgFolderPath(XdgFolder::Cache);
  std::string folder = chosen && *chosen ? chosen : base.empty() ? "" : base + "/" + app + "/gl";
  unsigned long long room = folder.empty() ? 0 : RoomIn(folder);
  if (room >= kLeastRoomForGlCache) {
    // Drivers then cache where the room was measured (Mesa, and NVIDIA's own cache).
    setenv("MESA_SHADER_CACHE_DIR", folder.c_str(), 0);
    setenv("__GL_SHADER_DISK_CACHE_PATH", folder.c_str(), 0);
    return;
  }
  for (const char* off : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) setenv(off, "true", 1);
  setenv("__GL_SHADER_DISK_CACHE", "0", 1);
  LogInfo("PLATFORM: the graphics driver's shader cache is off: " +
          (folder.empty() ? std::string("there is no cache folder")
                          : folder + " has " + std::to_string(room >> 10) + " kB free, " +
                                std::to_string(kLeastRoomForGlCache >> 20) + " MB are needed"));
}

std::unique_ptr<AppFolders> CreateDesktopAppFolders(std::string app) {
  return std::make_unique<DesktopAppFolders>(std::move(app));
}

}  // namespace eng
