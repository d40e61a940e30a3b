// SPDX-License-Identifier: MIT
// Bibo's share sheet on the desktop: the panel's local choices (save, copy without a clipboard,
// cancel) and the mail program it hands the picture to.
#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui.h"
#include "platform/share_sheet_panel.h"
#include "support/engine_fixture.h"
#include "support/environment.h"

namespace {

namespace fs = std::filesystem;
using bibo_test::Environment;
using core_test::DataFolder;

// The share sheet over a scene, with a picture to share.
class ShareSheetPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    data.Scene("A", "[]");
    std::string buttons;
    for (const char* name : {"SaveButton", "EmailButton", "CopyButton", "CancelButton"})
      buttons += std::string(buttons.empty() ? "" : ",") + R"({"name": ")" + name +
                 R"(", "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]})";
    data.Write("templates/share_sheet.json",
               R"({"name": "ShareSheet", "components": [{"type": "Canvas"}], "children": [)" + buttons + "]}");
    data.Write("shared img.png", "picture bytes");
    env.Set("HOME", data.path().c_str());
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    engine = core_test::MakeEngine(data);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    sheet = bibo::CreateShareSheetPanel("share_sheet");
  }
  // Opens the sheet and presses one of its buttons; returns "Result/app" as far as it is known after
  // that frame ("none" until then; `answer` keeps the later one).
  std::string& Choose(const char* button) {
    answer = "none";
    eng::ShareRequest request{data.path() + "/shared img.png", "Subject", "Text",
                              [&](eng::ShareResult r, const std::string& app) {
                                answer = std::string(eng::ShareResultName(r)) + "/" + app;
                              }};
    sheet->Show(*engine, std::move(request));
    eng::Object* panel = engine->Find("ShareSheet");
    EXPECT_NE(panel, nullptr);
    if (!panel) return answer;
    panel->Find(button)->GetComponent<eng::Button>()->Deliver(eng::Button::kClick);
    engine->Step(core_test::kStep);
    EXPECT_EQ(engine->Find("ShareSheet"), nullptr);  // the sheet closes with the choice
    return answer;
  }

  DataFolder data;
  Environment env;
  std::string answer;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::ShareSheet> sheet;
};

TEST_F(ShareSheetPanelTest, EachChoiceGivesItsResult) {
  struct Case {
    const char* button;
    std::string answer;
    int pictures;  // files in ~/Pictures afterwards
  } cases[] = {{"SaveButton", "Shared/Pictures", 1},
               {"SaveButton", "Shared/Pictures", 2},  // a new name: the first picture stays
               {"CopyButton", "NotShared/Clipboard", 2},  // no desktop clipboard here
               {"CancelButton", "NotShared/", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(Choose(c.button), c.answer);
    int n = 0;
    for (auto& f : fs::directory_iterator(data.path() + "/Pictures")) {
      ++n;
      EXPECT_EQ(core_test::fs::file_size(f.path()), 13u);
      EXPECT_TRUE(f.path().filename().string().starts_with("Bibo "));
    }
    EXPECT_EQ(n, c.pictures);
  }
}

TEST_F(ShareSheetPanelTest, EmailHandsTheFileSubjectAndTextToXdgEmail) {
  // A stand-in xdg-email that writes down its arguments, one a line.
  data.Write("bin/xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$HOME/args\"\n");
  fs::permissions(data.path() + "/bin/xdg-email", fs::perms::owner_all);
  std::string path = data.path() + "/bin:" + getenv("PATH");
  env.Set("PATH", path.c_str());
  Choose("EmailButton");
  // The result comes from the waiting thread through the main-thread queue, at a later frame.
  for (int i = 0; i < 500 && answer == "none"; ++i) {
    SDL_Delay(10);
    engine->Step(core_test::kStep);
  }
  EXPECT_EQ(answer, "Undetermined/Email");
  std::ifstream args(data.path() + "/args");
  std::vector<std::string> lines;
  for (std::string line; std::getline(args, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"--subject", "Subject", "--body", "Text", "--attach",
                                             data.path() + "/shared img.png"}));
}

TEST_F(ShareSheetPanelTest, ANewRequestAnswersTheOpenOne) {
  std::string first = "none";
  sheet->Show(*engine, {data.path() + "/shared img.png", "S", "T",
                        [&](eng::ShareResult r, const std::string&) { first = eng::ShareResultName(r); }});
  EXPECT_EQ(Choose("CancelButton"), "NotShared/");
  EXPECT_EQ(first, "NotShared");
}

TEST_F(ShareSheetPanelTest, TheSheetSaysWhenItLeavesTheScreenBeforeTheMailIsAnswered) {
  // A stand-in xdg-email that keeps the message until the test lets it go.
  data.Write("bin/xdg-email", "#!/bin/sh\nwhile [ ! -e \"$HOME/go\" ]; do sleep 0.01; done\n");
  fs::permissions(data.path() + "/bin/xdg-email", fs::perms::owner_all);
  std::string path = data.path() + "/bin:" + getenv("PATH");
  env.Set("PATH", path.c_str());
  int closed = 0;
  std::string result = "none";
  eng::ShareRequest request{data.path() + "/shared img.png", "S", "T",
                            [&](eng::ShareResult r, const std::string&) { result = eng::ShareResultName(r); }};
  request.closed = [&] { ++closed; };
  sheet->Show(*engine, std::move(request));
  engine->Find("ShareSheet")->Find("EmailButton")->GetComponent<eng::Button>()->Deliver(eng::Button::kClick);
  engine->Step(core_test::kStep);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(result, "none");
  data.Write("go", "");
  for (int i = 0; i < 500 && result == "none"; ++i) {
    SDL_Delay(10);
    engine->Step(core_test::kStep);
  }
  EXPECT_EQ(result, "Undetermined");
  EXPECT_EQ(closed, 1);
  // Saving closes it too, once.
  closed = 0;
  eng::ShareRequest save{data.path() + "/shared img.png", "S", "T", nullptr};
  save.closed = [&] { ++closed; };
  sheet->Show(*engine, std::move(save));
  engine->Find("ShareSheet")->Find("SaveButton")->GetComponent<eng::Button>()->Deliver(eng::Button::kClick);
  engine->Step(core_test::kStep);
  EXPECT_EQ(closed, 1);
}

}  // namespace
