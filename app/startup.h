#pragma once
// Start-up shared by the desktop app and the headless runner.
#include <string>

#include "engine/engine.h"
#include "options.h"

namespace bibo {

/// The data folder: --data, or the source tree's data/ the binary was built from.
std::string DataDir(const Options& o);

/// Loads the build list and the first scene (--scene, else the first of the list); false with a message
/// on stderr when either is bad.
bool LoadFirstScene(eng::Engine& engine, const Options& o);

}  // namespace bibo
