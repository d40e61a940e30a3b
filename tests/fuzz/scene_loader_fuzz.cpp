// SPDX-License-Identifier: MIT
// Scene and template files as the loader reads them: the first byte picks which one the rest becomes.
// The loaded scene then runs a few frames, so what loaded is also awoken, started and ticked.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "fuzz_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bibo_fuzz::ScratchData folder;
  if (size < 1) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  bool asTemplate = data[0] & 1;
  folder.Write(asTemplate ? "templates/fuzz_copy.json" : "scenes/Fuzz.json", text);
  eng::Engine engine(folder.path());
  engine.SetObjectCeiling(2000);
  std::string error;
  if (!engine.LoadBuildList(&error)) return 0;
  if (!engine.LoadSceneNow(asTemplate ? "Copy" : "Fuzz", &error)) return 0;
  for (int frame = 0; frame < 3; ++frame) engine.Step(1.0 / 30);
  return 0;
}
