// SPDX-License-Identifier: MIT
#include <SDL.h>

#include "engine/backend.h"

namespace eng {

// Gives callers time and sleep in seconds; sleeps drop fractions of a millisecond and ignore
// non-positive values.
double MonotonicSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SleepSeconds(double seconds) {
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

}  // namespace eng
