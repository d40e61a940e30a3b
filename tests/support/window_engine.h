// SPDX-License-Identifier: MIT
#pragma once
// An engine drawing into a desktop window opened under SDL's stand-in "dummy" video driver, which needs
// no display: for the tests of the window's own code.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend.h"
#include "support/engine_fixture.h"

namespace core_test {

/// `*engine`: an engine over `data` drawing into a window opened as `def` says (stand-in drivers
/// allowed), with scene `scene` loaded; `*screen`: that window, which the engine owns. Set
/// SDL_VIDEODRIVER=dummy first, and call inside ASSERT_NO_FATAL_FAILURE.
inline void OpenWindowEngine(const DataFolder& data, eng::WindowDef def, std::unique_ptr<eng::Engine>* engine,
                             eng::DesktopWindow** screen, const std::string& scene = "A") {
  def.allowStandInDrivers = true;
  std::string why;
  auto window = eng::DesktopWindow::Open(def, &why);
  ASSERT_TRUE(window) << why;
  *screen = window.get();
  eng::PlatformServices services;
  services.renderer = std::move(window);
  *engine = MakeEngine(data, std::move(services));
  std::string error;
  ASSERT_TRUE((*engine)->LoadSceneNow(scene, &error)) << error;
}

}  // namespace core_test
