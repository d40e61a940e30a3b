// SPDX-License-Identifier: MIT
// The share button on the stage: the frame's picture written as "shared img.png" in the cache folder,
// then the share sheet with the subject and the share text, and the result line; the camera's shutter,
// flash and flying picture, and the result as a tick or a cross.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::At;
using bibo_test::Click;
using bibo_test::Gate;
using bibo_test::Picture;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;

// Plays the stage with scripted clicks on the share button and scripted answers from the share
// sheet, then checks the trace, the log and the picture on disk. At, Click and Answer build the
// script lines, RunStage runs them with a cache folder of the test's own, and Kinds reduces the
// trace to the order of chosen events. That order matters: the picture must be written before the
// sheet is offered. The gate test needs two runs that share one store file, the first of which
// switches the gate on.
const std::string kShareText =
    " Bibo \xD8\xA8\xD9\x8A\xD8\xA8\xD9\x88 is a awesome game just try it "
    "https://play.google.com/store/apps/details?id=com.bibo.talkingtoy";
constexpr double kStageReady = 2.0;  // the stage's buttons show after its opening

std::string Answer(double t, const std::string& result, const std::string& app) {
  return At(t, "\"do\": \"share\", \"result\": \"" + result + "\", \"app\": \"" + app + "\"");
}

RunResult RunStage(const std::string& cache, std::vector<std::string> script, std::vector<std::string> extra = {},
                   double seconds = 3) {
  RunOptions o;
  o.scene = "Game";
  o.seconds = seconds;
  o.script = std::move(script);
  o.extra = {"--cache", cache};
  o.extra.insert(o.extra.end(), extra.begin(), extra.end());
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

// The events of these kinds, in trace order.
std::vector<std::string> Kinds(const RunResult& r, const std::vector<std::string>& kinds) {
  std::vector<std::string> out;
  // The trace is the outer loop, so the result follows the order of events and not the order in
  // which the kinds were passed.
  for (auto& e : r.trace)
    for (auto& k : kinds)
      if (e["event"] == k) out.push_back(k);
  return out;
}

TEST(ShareTest, TheScreenshotIsWrittenThenOfferedWithTheShareText) {
  TempDir dir;
  std::string shot = dir / "frame.png";
  RunResult r = RunStage(dir / "cache", {Click(kStageReady, "ShareButton"), Answer(2.5, "shared", "Email"),
                                         Gate(2.6, "right")},
                         {"--screenshot", std::to_string(kStageReady) + ":" + shot});
  std::string file = dir / "cache/shared img.png";
  EXPECT_EQ(Kinds(r, {"file", "share"}), (std::vector<std::string>{"file", "share"}));
  auto shares = r.Events("share");
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0]["file"], file);
  EXPECT_EQ(shares[0]["subject"], "Bibo Toys Studio");
  EXPECT_EQ(shares[0]["text"], kShareText);
  EXPECT_EQ(r.CountLog("info", "Share result: Shared, selected app: Email"), 1);

  // The file stays, 24-bit RGB (PNG colour type 2, 8 bits), and shows what the screen showed.
  std::ifstream png(file, std::ios::binary);
  std::string header(26, '\0');
  png.read(header.data(), 26);
  EXPECT_EQ(header.substr(1, 3), "PNG");
  EXPECT_EQ(header[24], 8);
  EXPECT_EQ(header[25], 2);
  Picture shared(file), screen(shot);
  ASSERT_TRUE(shared.ok() && screen.ok());
  ASSERT_EQ(shared.width(), screen.width());
  ASSERT_EQ(shared.height(), screen.height());
  int differing = 0;
  for (int y = 0; y < screen.height(); y += 7)
    for (int x = 0; x < screen.width(); x += 7) differing += !(shared.At(x, y) == screen.At(x, y));
  EXPECT_EQ(differing, 0);
}

TEST(ShareTest, EveryResultIsLoggedAndEachShareReplacesThePicture) {
  struct Case {
    std::string result, app, line;
  } cases[] = {{"shared", "Pictures", "Share result: Shared, selected app: Pictures"},
               {"notshared", "", "Share result: NotShared, selected app: "},
               {"undetermined", "Email", "Share result: Undetermined, selected app: Email"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.result);
    TempDir dir;
    RunResult r = RunStage(dir / "cache", {Click(kStageReady, "ShareButton"), Answer(2.3, c.result, c.app),
                                           Gate(2.35, "right"), Click(2.5, "ShareButton"), Answer(2.8, c.result, c.app),
                                           Gate(2.85, "right")});
    EXPECT_EQ(Kinds(r, {"file", "share"}), (std::vector<std::string>{"file", "share", "file", "share"}));
    auto files = r.Events("file");
    EXPECT_EQ(files[0]["path"], files[1]["path"]);
    EXPECT_EQ(r.CountLog("info", c.line), 2);
    int inCache = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir / "cache")) inCache += entry.is_regular_file();
    EXPECT_EQ(inCache, 1);  // replaced, and nothing left over from writing it
  }
}

TEST(ShareTest, NoSheetWhenThePictureCannotBeWritten) {
  TempDir dir;
  // A regular file stands where the cache path needs a folder, so "file/cache" cannot be created.
  bibo_test::WriteFile(dir.path() / "file", "not a folder");
  RunResult r = RunStage(dir / "file/cache", {Click(kStageReady, "ShareButton")});
  EXPECT_TRUE(r.Events("share").empty());
  EXPECT_TRUE(r.Events("file").empty());
}

TEST(ShareTest, OnlyTheMailThatTakesThePictureAwayWaitsForAGrownUp) {
  // The sheet opens at once; saving to Pictures stays on the device, a mail leaves it past the gate.
  struct Case {
    const char* app;
    const char* answer;  // to the gate; "" when none may be asked
    const char* gate;    // how the gate closed
    int results;         // "Share result" lines
  } cases[] = {{"Pictures", "", "", 1},
               {"Email", "right", "passed", 1},
               {"Email", "wrong", "failed", 0},
               {"Email", "cancel", "cancelled", 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " " + c.answer);
    TempDir dir;
    std::vector<std::string> script = {Click(kStageReady, "ShareButton"), Answer(2.3, "shared", c.app)};
    if (*c.answer) script.push_back(Gate(2.4, c.answer));
    RunResult r = RunStage(dir / "cache", script);
    EXPECT_EQ(r.Events("share").size(), 1u);
    auto gates = r.Events("gate");
    ASSERT_EQ(gates.size(), *c.answer ? 2u : 0u);
    if (*c.answer) { EXPECT_EQ(gates[1]["state"], c.gate); }
    int results = 0;
    for (auto& [level, text] : r.log) results += text.rfind("Share result: ", 0) == 0;
    EXPECT_EQ(results, c.results);
  }
}

// Screen px from the top left, as the screenshots are read.
bibo_test::Rgb Pixel(const Picture& p, int x, int row) { return p.At(x, p.height() - 1 - row); }

TEST(ShareTest, TheCameraClicksFlashesAndPutsThePictureOnTheSheet) {
  TempDir dir;
  auto shot = [&](double t, const std::string& name) {
    return std::vector<std::string>{"--screenshot", std::to_string(t) + ":" + (dir / name)};
  };
  std::vector<std::string> extra = shot(kStageReady + 0.07, "flash.png");
  for (auto& more : {shot(kStageReady + 0.8, "landed.png"), shot(kStageReady + 1.15, "after.png")})
    extra.insert(extra.end(), more.begin(), more.end());
  RunResult r = RunStage(dir / "cache", {Click(kStageReady, "ShareButton"), Answer(kStageReady + 1, "notshared", "")},
                         extra, kStageReady + 1.2);
  auto shutters = r.Events("play", "CameraFlash");
  ASSERT_EQ(shutters.size(), 1u);
  EXPECT_EQ(shutters[0]["clip"], "shutter.wav");
  EXPECT_NEAR(shutters[0]["time"].get<double>(), kStageReady, 0.05);
  // Just after the click the screen is washed white.
  Picture flash(dir / "flash.png");
  ASSERT_TRUE(flash.ok());
  int light = 0, samples = 0;
  for (int row = 0; row < flash.height(); row += 20)
    for (int x = 0; x < flash.width(); x += 20, ++samples) {
      bibo_test::Rgb c = Pixel(flash, x, row);
      light += c.r > 200 && c.g > 200 && c.b > 200;
    }
  EXPECT_GT(light, samples * 8 / 10);
  // Then the picture, in a white frame, sits small at the sheet's top left: 288 x 162 px around
  // (455, 340), showing what was shared.
  Picture landed(dir / "landed.png"), shared(dir / "cache/shared img.png");
  ASSERT_TRUE(landed.ok() && shared.ok());
  EXPECT_EQ(Pixel(landed, 455 - 147, 340), (bibo_test::Rgb{255, 255, 255})) << "the frame";
  int alike = 0, compared = 0;
  for (int fy = 1; fy < 10; ++fy)
    for (int fx = 1; fx < 10; ++fx, ++compared) {
      bibo_test::Rgb small = Pixel(landed, 455 - 144 + 288 * fx / 10, 340 - 81 + 162 * fy / 10);
      bibo_test::Rgb big = Pixel(shared, 1920 * fx / 10, 1080 * fy / 10);
      alike += std::abs(small.r - big.r) + std::abs(small.g - big.g) + std::abs(small.b - big.b) < 90;
    }
  EXPECT_GT(alike, compared * 7 / 10);
  // The sheet closed without a choice: the picture goes with it, and no tick or cross comes.
  Picture after(dir / "after.png");
  ASSERT_TRUE(after.ok());
  EXPECT_NE(Pixel(after, 455 - 147, 340), (bibo_test::Rgb{255, 255, 255}));
  EXPECT_EQ(r.Object("ShareResult"), nullptr);
}

TEST(ShareTest, WhatBecameOfThePictureShowsAsATickOrACross) {
  struct Case {
    const char* result;
    const char* app;
    bool tick;
  } cases[] = {{"shared", "Pictures", true}, {"undetermined", "Email", true}, {"notshared", "Clipboard", false},
               {"notshared", "Pictures", false}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.result) + " " + c.app);
    TempDir dir;
    const double answered = kStageReady + 0.5;
    std::vector<std::string> script = {Click(kStageReady, "ShareButton"), Answer(answered, c.result, c.app)};
    if (std::string(c.app) == "Email") script.push_back(Gate(answered + 0.05, "right"));
    RunResult r = RunStage(dir / "cache", script,
                           {"--screenshot", std::to_string(answered + 0.4) + ":" + (dir / "badge.png"), "--screenshot",
                            std::to_string(answered + 1.6) + ":" + (dir / "gone.png")},
                           answered + 1.7);
    Picture badge(dir / "badge.png"), gone(dir / "gone.png");
    ASSERT_TRUE(badge.ok() && gone.ok());
    // The disc's colour, beside its mark in the middle of the screen: green for a tick, orange for a cross.
    auto green = [](bibo_test::Rgb p) { return p.g > 140 && p.r < 120 && p.b < 120; };
    auto orange = [](bibo_test::Rgb p) { return p.r > 200 && p.g > 90 && p.g < 190 && p.b < 80; };
    bibo_test::Rgb disc = Pixel(badge, 960 - 100, 540 + 60);
    EXPECT_TRUE(c.tick ? green(disc) : orange(disc)) << disc;
    EXPECT_FALSE(green(Pixel(gone, 960 - 100, 540 + 60)) || orange(Pixel(gone, 960 - 100, 540 + 60)));
    EXPECT_EQ(r.Object("ShareResult"), nullptr) << "the picture goes after a moment";
  }
}

}  // namespace
