// SPDX-License-Identifier: MIT
// The engine stands on its own: this program links the engine's libraries and nothing of the app. It
// runs a scene of its own, shares a file through the share-sheet service and leaves through the
// window's key and quit events, the way any app on the engine would.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "engine/ui_input.h"
#include "support/engine_fixture.h"
#include "support/environment.h"
#include "support/window_engine.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;

class Counter : public eng::Behaviour {
 public:
  void Update() override { ++updates; }
  static void Describe(eng::TypeBuilder<Counter>&) {}
  int updates = 0;
};
ENG_REGISTER_COMPONENT(Counter)

// This program's way out: Escape shows its own dialog, the close button ends the loop.
class WayOut : public eng::WindowListener {
 public:
  explicit WayOut(eng::Engine& engine) : engine_(engine) {}
  void OnKey(const eng::KeyEvent& key) override {
    keys.push_back(key.key + (key.down ? " down" : " up"));
    if (key.key == "Escape" && key.down && !engine_.Find("Bye")) {
      std::string error;
      eng::TemplatePtr dialog = engine_.assets().LoadTemplate("bye", &error);
      ASSERT_TRUE(dialog) << error;
      engine_.Instantiate(*dialog, eng::Vec3{});
    }
  }
  void OnQuitRequested() override { quit = true; }
  std::vector<std::string> keys;
  bool quit = false;

 private:
  eng::Engine& engine_;
};

void PushKey(SDL_EventType type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(EngineAloneTest, RunsASceneSharesAFileAndLeavesThroughTheWindow) {
  DataFolder data;
  data.Scene("A", R"([{"name": "Counted", "components": [{"type": "Counter"}]}])");
  data.Write("templates/bye.json", R"({"name": "Bye", "components": [{"type": "Canvas"}], "children": [
    {"name": "Yes", "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]}]})");
  bibo_test::Environment env;
  env.Set("SDL_VIDEODRIVER", "dummy");
  std::unique_ptr<eng::Engine> engine;
  eng::DesktopWindow* screen = nullptr;
  ASSERT_NO_FATAL_FAILURE(core_test::OpenWindowEngine(data, {.title = "alone"}, &engine, &screen));
  eng::UiInput ui(*engine);
  WayOut way(*engine);

  // The share sheet of the engine's services: the answer reaches the caller on the main thread.
  std::string shared;
  engine->services().share->Show(*engine, {data.path() + "/picture.png", "Subject", "Text",
                                           [&](eng::ShareResult r, const std::string& app) {
                                             shared = std::string(eng::ShareResultName(r)) + "/" + app;
                                           }});
  auto* sheet = dynamic_cast<eng::HeadlessShareSheet*>(engine->services().share.get());
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(sheet->Answer(eng::ShareResult::Shared, "Files"));
  EXPECT_EQ(shared, "") << "not inside the call";

  PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
  PushKey(SDL_KEYUP, SDLK_ESCAPE);
  int frames = 0;
  for (; frames < 10; ++frames) {
    if (frames == 3) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      ASSERT_EQ(SDL_PushEvent(&quit), 1);
    }
    screen->PollEvents(*engine, ui, way);
    if (way.quit) break;
    engine->Step(kStep);
  }
  EXPECT_EQ(shared, "Shared/Files");
  EXPECT_EQ(way.keys, (std::vector<std::string>{"Escape down", "Escape up"}));
  EXPECT_NE(engine->Find("Bye/Yes"), nullptr) << "Escape showed the program's own dialog";
  EXPECT_TRUE(way.quit);
  EXPECT_EQ(frames, 3) << "the close button ends the loop at the poll that sees it";
  EXPECT_EQ(engine->Find("Counted")->GetComponent<Counter>()->updates, 3);
}

// A press waits for no frame: the wait for the next one ends when it arrives, and what was taken from
// the window meanwhile (a key let go first) still reaches the program, in order, in the next frame.
TEST(EngineAloneTest, APressEndsTheWaitForTheNextFrameAndEveryEventArrivesInOrder) {
  DataFolder data;
  data.Scene("A", R"([{"name": "Counted", "components": [{"type": "Counter"}]}])");
  bibo_test::Environment env;
  env.Set("SDL_VIDEODRIVER", "dummy");
  std::unique_ptr<eng::Engine> engine;
  eng::DesktopWindow* screen = nullptr;
  ASSERT_NO_FATAL_FAILURE(core_test::OpenWindowEngine(data, {.title = "alone"}, &engine, &screen));
  eng::UiInput ui(*engine);
  WayOut way(*engine);

  PushKey(SDL_KEYUP, SDLK_a);
  PushKey(SDL_KEYDOWN, SDLK_b);
  PushKey(SDL_KEYUP, SDLK_b);
  screen->WaitUntil(eng::MonotonicSeconds() + 24 * 3600);  // returns at the press, not in a day
  screen->PollEvents(*engine, ui, way);
  engine->Step(kStep);
  EXPECT_EQ(way.keys, (std::vector<std::string>{"A up", "B down", "B up"}));
}

// What keeps the engine any app's: none of its files, code or scripts, names the app or one of its
// screens. A product name here means product code moved into the engine.
TEST(EngineAloneTest, NoEngineFileNamesTheAppOrItsScreens) {
  const std::filesystem::path engine = std::filesystem::path(BIBO_TEST_DATA) / ".." / ".." / "engine";
  const std::vector<std::string> names = {"bibo", "ad_overlay", "leave_dialog", "share_sheet"};
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const std::string& name : names)
      EXPECT_EQ(text.find(name), std::string::npos) << entry.path().string() << " names " << name;
  }
  EXPECT_GT(files, 100);
}

}  // namespace
