// The desktop's platform services: its folders, PNG encoding of screen pictures and the share sheet's
// local choices (save, copy without a clipboard, cancel).
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "support/environment.h"
#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace {

namespace fs = std::filesystem;
using core_test::DataFolder;

using bibo_test::Environment;

TEST(DesktopFoldersTest, TheCacheIsTheAppsFolderInTheUsersCacheFolder) {
  DataFolder home;
  struct Case {
    const char* cacheHome;  // XDG_CACHE_HOME; an absolute one is made below the home folder
    std::string cache;
  } cases[] = {
      {nullptr, home.path() + "/.cache/toy"},
      {"relative/cache", home.path() + "/.cache/toy"},
      {"/xdg", home.path() + "/xdg/toy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cache);
    Environment env;
    env.Set("HOME", home.path().c_str());
    std::string below = home.path() + (c.cacheHome ? c.cacheHome : "");
    env.Set("XDG_CACHE_HOME", c.cacheHome && c.cacheHome[0] == '/' ? below.c_str() : c.cacheHome);
    EXPECT_EQ(eng::CreateDesktopAppFolders("toy")->CacheFolder(), c.cache);
    EXPECT_TRUE(fs::is_directory(c.cache));
  }
}

TEST(PngTest, AnRgbPictureRoundTripsAsAnRgbPng) {
  eng::RgbImage image{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}};
  std::vector<uint8_t> png;
  ASSERT_TRUE(eng::EncodeRgbPng(image, &png));
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[24], 8);  // bits per channel
  EXPECT_EQ(png[25], 2);  // colour type RGB: no alpha
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgb->w, 3);
  ASSERT_EQ(rgb->h, 2);
  for (int y = 0; y < 2; ++y)
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(static_cast<const uint8_t*>(rgb->pixels)[y * rgb->pitch + i], image.pixels[y * 9 + i]);
  SDL_FreeSurface(rgb);
  EXPECT_FALSE(eng::EncodeRgbPng(eng::RgbImage{2, 2, {1, 2, 3}}, &png));  // too few pixels
}

// The share sheet over a scene, with a picture to share.
class DesktopShareSheetTest : public testing::Test {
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
    sheet = eng::CreateDesktopShareSheet("share_sheet");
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

TEST_F(DesktopShareSheetTest, EachChoiceGivesItsResult) {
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

TEST_F(DesktopShareSheetTest, EmailHandsTheFileSubjectAndTextToXdgEmail) {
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

TEST_F(DesktopShareSheetTest, ANewRequestAnswersTheOpenOne) {
  std::string first = "none";
  sheet->Show(*engine, {data.path() + "/shared img.png", "S", "T",
                        [&](eng::ShareResult r, const std::string&) { first = eng::ShareResultName(r); }});
  EXPECT_EQ(Choose("CancelButton"), "NotShared/");
  EXPECT_EQ(first, "NotShared");
}

}  // namespace
