// The desktop's folders (engine/xdg_folders.h) and the frame pacing of the desktop loop.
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

}  // namespace

std::unique_ptr<AppFolders> CreateDesktopAppFolders(std::string app) {
  return std::make_unique<DesktopAppFolders>(std::move(app));
}

void DesktopFramePacer::WaitForNextFrame(double frameStart) const {
  SleepSeconds(frameStart + 1.0 / fps_ - MonotonicSeconds());
}

}  // namespace eng
