#pragma once
// Start-up shared by the desktop app and the headless runner.
#include <string>

#include "engine/engine.h"
#include "options.h"

namespace bibo {

/// The data folder: --data, else <prefix>/share/bibo beside the executable's bin/ folder, else the data/
/// folder next to the executable (in the build tree, a link to the sources' data/).
std::string DataDir(const Options& o);

/// Loads the build list and the first scene (--scene, else the first of the list); false with a message
/// on stderr when either is bad.
bool LoadFirstScene(eng::Engine& engine, const Options& o);

}  // namespace bibo
