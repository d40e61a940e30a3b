// SPDX-License-Identifier: MIT
#include <SDL.h>

#include "engine/backend.h"
#include "backend/desktop_links.h"
#include "backend/desktop_network.h"
#include "engine/log.h"

namespace eng {

std::unique_ptr<LinkOpener> CreateDesktopLinkOpener() { return std::make_unique<DesktopLinkOpener>(); }
std::unique_ptr<NetworkStatus> CreateDesktopNetworkStatus() { return std::make_unique<DesktopNetworkStatus>(); }

double MonotonicSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SleepSeconds(double seconds) {
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

}  // namespace eng
