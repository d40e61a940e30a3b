#include "startup.h"

#include <cstdio>

namespace bibo {

std::string DataDir(const Options& o) { return o.dataDir.empty() ? BIBO_DATA_DIR : o.dataDir; }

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
