// SPDX-License-Identifier: MIT
// Input scripts of the headless runner, one JSON object per line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<bibo::InputEvent> events;
  std::string error;
  bibo::ParseInputScript(text, "fuzz.jsonl", &events, &error);
  return 0;
}
