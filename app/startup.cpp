#include "startup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace bibo {

namespace fs = std::filesystem;

std::string DataDir(const Options& o) {
  if (!o.dataDir.empty()) return o.dataDir;
  // Next to the executable, so that a moved build or an installed copy (bin/ beside share/) finds its data
  // wherever it was put: an install's share/bibo, else the build tree's link to the sources' data/.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "data";
  fs::path bin = exe.parent_path();
  for (fs::path candidate : {bin.parent_path() / "share" / "bibo", bin / "data"})
    if (fs::is_regular_file(candidate / "build.json", ec)) return candidate.lexically_normal().string();
  return (bin / "data").string();  // missing: the build list's error names where it looked
}

bool LoadFirstScene(eng::Engine& engine, const Options& o) {
  std::string error;
  if (!engine.LoadBuildList(&error)) {
    std::fprintf(stderr, "bibo: %s\n", error.c_str());
    return false;
  }
  std::string first = o.scene.empty() ? (engine.buildScenes().empty() ? "" : engine.buildScenes()[0]) : o.scene;
  if (!engine.LoadSceneNow(first, &error)) {
    std::fprintf(stderr, "bibo: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace bibo
