// SPDX-License-Identifier: MIT
// Fullscreen and kiosk mode in the desktop window, under SDL's dummy video driver with SDL events pushed:
// the window starts fullscreen when asked (command line or settings file), F11 toggles it except in kiosk
// mode, and in kiosk mode the close button and Escape ask the parental gate instead of leaving.
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/grown_up_settings.h"
#include "desktop.h"
#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/ui_input.h"
#include "grown_ups.h"
#include "options.h"
#include "shell/leave_prompt.h"
#include "shell/parental_gate.h"
#include "startup.h"
#include "support/environment.h"
#include "support/run_bibo.h"

namespace {

using bibo_test::TempDir;
using bibo_test::WriteFile;

constexpr double kStep = 1.0 / 30;

enum class Action { F11, Close, Escape };

void Push(Action action) {
  auto key = [](Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  switch (action) {
    case Action::F11:
    case Action::Escape: {
      const SDL_Keycode sym = action == Action::F11 ? SDLK_F11 : SDLK_ESCAPE;
      key(SDL_KEYDOWN, sym);
      key(SDL_KEYUP, sym);
      break;
    }
    case Action::Close: {
      // What SDL sends when the last window's close button is pressed.
      SDL_Event e{};
      e.type = SDL_QUIT;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      break;
    }
  }
}

// Parses the command line as the app does, with the sources' data.
bibo::Options Parse(std::vector<std::string> extra) {
  std::vector<std::string> args{"bibo", "--data", BIBO_DATA_DIR};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  bibo::Options o;
  std::string error;
  EXPECT_TRUE(bibo::ParseOptions(static_cast<int>(argv.size()), argv.data(), &o, &error)) << error;
  return o;
}

eng::PlatformServices WindowServices(eng::DesktopWindow** screen) {
  std::string why;
  auto window = eng::DesktopWindow::Open({.title = "Bibo", .allowStandInDrivers = true}, &why);
  EXPECT_TRUE(window) << why;
  *screen = window.get();
  eng::PlatformServices services;
  services.renderer = std::move(window);
  return services;
}

eng::Engine& Prepared(eng::Engine& engine, const std::string& progress) {
  bibo::ConfigureEngine(engine);
  engine.store().Open(progress);
  return engine;
}

// The desktop app as it starts, in its order, up to its frame loop: the window, the grown-ups' settings,
// the engine with the first scene, and the app's answers to the window's events.
struct DesktopApp {
  DesktopApp(const bibo::Options& o, const std::string& progress)
      : engine(bibo::DataDir(o), WindowServices(&screen)),
        grownUps(settings.settings, Prepared(engine, progress), o),
        windowMode(settings.settings, *screen),
        ui(engine),
        leave(engine),
        events(engine, leave) {
    std::string why;
    EXPECT_TRUE(bibo::LoadFirstScene(engine, o, &why)) << why;
  }
  // Handles what was pushed, then runs the frame that takes the input.
  void Frame() {
    screen->PollEvents(engine, ui, events);
    engine.Step(kStep);
  }
  eng::DesktopWindow* screen = nullptr;
  bibo::InstalledGrownUpSettings settings;  // outlives every scene object
  eng::Engine engine;
  bibo::GrownUpsOfRun grownUps;
  bibo::WindowMode windowMode;
  eng::UiInput ui;
  bibo::LeavePrompt leave;
  bibo::DesktopEvents events;
};

TEST(WindowModeTest, FullscreenStartsFilledAndKioskKeepsTheChildIn) {
  struct Mode {
    const char* what;
    std::vector<std::string> args;
    const char* settingsFile;  // the parent's settings.ini ("" for none)
    bool startsFull;
    bool kiosk;
  };
  const Mode modes[] = {
      {"a window", {}, "", false, false},
      {"--fullscreen", {"--fullscreen"}, "", true, false},
      {"fullscreen in the settings file", {}, "fullscreen = on\n", true, false},
      {"--kiosk", {"--kiosk"}, "", true, true},
      {"kiosk in the settings file", {}, "kiosk = on\n", true, true},
  };
  struct Outcome {
    const char* what;
    Action action;
  };
  const Outcome actions[] = {{"F11", Action::F11}, {"the close button", Action::Close}, {"Escape", Action::Escape}};

  bibo_test::Environment env;
  env.Set("SDL_VIDEODRIVER", "dummy");
  for (const Mode& m : modes) {
    for (const Outcome& a : actions) {
      SCOPED_TRACE(std::string(m.what) + ", " + a.what);
      TempDir dir;
      // Only this case's settings are read: none of the machine's.
      env.Set("XDG_CONFIG_HOME", dir / "config");
      env.Set("XDG_CONFIG_DIRS", dir / "site");
      if (*m.settingsFile) WriteFile(dir.path() / "config/bibo/settings.ini", m.settingsFile);
      DesktopApp app(Parse(m.args), dir / "progress.db");
      ASSERT_TRUE(app.screen);
      EXPECT_EQ(app.screen->IsFullscreen(), m.startsFull);
      ASSERT_TRUE(app.settings.settings.On(bibo::Setting::ParentalGate)) << "the gate is on by default";

      Push(a.action);
      app.Frame();

      const bool toggled = a.action == Action::F11 && !m.kiosk;
      EXPECT_EQ(app.screen->IsFullscreen(), toggled ? !m.startsFull : m.startsFull);
      const bool gate = m.kiosk && a.action != Action::F11;
      EXPECT_EQ(bibo::ParentalGate::Showing(app.engine), gate);
      EXPECT_EQ(app.leave.leaving(), !m.kiosk && a.action == Action::Close) << "only the close button leaves at once";
      const bool dialog = !m.kiosk && a.action == Action::Escape;
      EXPECT_EQ(app.engine.Find("LeaveDialog") != nullptr, dialog) << "Escape asks the child's own question";
    }
  }
}

// The grown-ups' corner switches kiosk mode while playing: on, the window fills the screen and F11 cannot
// leave it; off, it is a window again that F11 fills.
TEST(WindowModeTest, TheKioskSwitchTakesEffectAtOnce) {
  bibo_test::Environment env;
  env.Set("SDL_VIDEODRIVER", "dummy");
  TempDir dir;
  env.Set("XDG_CONFIG_HOME", dir / "config");
  env.Set("XDG_CONFIG_DIRS", dir / "site");
  DesktopApp app(Parse({}), dir / "progress.db");
  ASSERT_TRUE(app.screen);
  ASSERT_FALSE(app.screen->IsFullscreen());
  ASSERT_TRUE(app.settings.settings.Set(bibo::Setting::Kiosk, 1));
  EXPECT_TRUE(app.screen->IsFullscreen());
  Push(Action::F11);
  app.Frame();
  EXPECT_TRUE(app.screen->IsFullscreen()) << "F11 cannot leave kiosk mode";
  ASSERT_TRUE(app.settings.settings.Set(bibo::Setting::Kiosk, 0));
  EXPECT_FALSE(app.screen->IsFullscreen());
  Push(Action::F11);
  app.Frame();
  EXPECT_TRUE(app.screen->IsFullscreen());
}

}  // namespace
