// SPDX-License-Identifier: MIT
// The song picker: entries built from the list, each playing its own song and carrying the mark.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::WriteFile;

constexpr const char* kScene = R"({"objects": [
  {"name": "base", "components": [{"type": "AudioSource"}, {"type": "Animator"},
    {"type": "RecordVoice", "songsList": ["audio/s0.wav", "audio/s1.wav", "audio/s2.wav"]}]},
  {"name": "Content"},
  {"name": "List", "components": [{"type": "SongList", "ItemTemplate": "entry", "ShopScrollView": {"ref": "Content"},
    "SongItemsList": [{"songImage": "p0.svg"}, {"songImage": "p1.svg"}, {"songImage": "p2.svg"}]}]}
]})";

// The root's name is part of the paths the tests use (Content/Entry/Mark, Content/Entry[1]/Play),
// so renaming it means changing Entries and the click scripts too. Mark starts inactive, so an
// active one was switched on during the run.
constexpr const char* kEntry = R"({"name": "Entry", "children": [
  {"name": "Picture", "components": [{"type": "Image"}]},
  {"name": "Play", "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Mark", "active": false, "components": [{"type": "Image"}]}]})";

class SongListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(data.path() / "build.json", R"({"scenes": ["Game"]})");
    WriteFile(data.path() / "scenes/Game.json", kScene);
    WriteFile(data.path() / "templates/entry.json", kEntry);
    for (int i = 0; i < 3; ++i) {
      WriteFile(data.path() / ("assets/p" + std::to_string(i) + ".svg"),
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg>)");
      // 800 samples at 8000 Hz last 0.1 s, far less than the 2 s run.
      eng::AudioClip clip("s.wav", 1, 8000, 800);
      // SaveWav writes into this folder, so it is made first; on later rounds it exists already
      // and the call changes nothing.
      std::filesystem::create_directories(data.path() / "assets/audio");
      ASSERT_TRUE(eng::SaveWav(clip, data / ("assets/audio/s" + std::to_string(i) + ".wav")));
    }
  }
  RunResult Run(std::vector<std::string> script) {
    RunOptions o;
    o.data = data.path().string();
    o.seconds = 2;
    o.script = std::move(script);
    RunResult r = RunBibo(o);
    // EXPECT, since gtest's ASSERT macros return without a value and can't be used in a function
    // that returns one.
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return r;
  }
  // Template copies keep the template's names: entries are told apart by their order in the dump.
  std::vector<nlohmann::json> Entries(const RunResult& r, const std::string& child) {
    std::vector<nlohmann::json> out;
    for (auto& o : r.scene)
      if (o["path"] == "Content/Entry/" + child) out.push_back(o);
    return out;
  }
  TempDir data;
};

TEST_F(SongListTest, BuildsOneEntryPerSongWithItsPictureAndNoMark) {
  RunResult r = Run({});
  auto pictures = Entries(r, "Picture");
  ASSERT_EQ(pictures.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pictures[i]["sprite"], "p" + std::to_string(i) + ".svg");
  for (auto& mark : Entries(r, "Mark")) EXPECT_EQ(mark["active"], false);
}

TEST_F(SongListTest, PressingAnEntryPlaysItsSongAndMovesTheMark) {
  // click(0.5, 1) gives {"at": 0.500000, "do": "click", "object": "Content/Entry[1]/Play"}: the
  // entries share one name, so the index, counted from zero, picks the copy.
  auto click = [](double at, int entry) {
    return "{\"at\": " + std::to_string(at) + R"(, "do": "click", "object": "Content/Entry[)" +
           std::to_string(entry) + R"(]/Play"})";
  };
  // The second entry, then again (its button is no longer pressable), then the third.
  RunResult r = Run({click(0.2, 1), click(0.5, 1), click(0.8, 2)});
  auto plays = r.Events("play", "base");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0]["clip"], "s1.wav");
  EXPECT_EQ(plays[0]["loop"], true);
  EXPECT_EQ(plays[1]["clip"], "s2.wav");
  auto marks = Entries(r, "Mark");
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0]["active"], false);
  EXPECT_EQ(marks[1]["active"], false);
  EXPECT_EQ(marks[2]["active"], true);
  // One Dance trigger for each song started: the ignored press adds none.
  EXPECT_EQ(r.Events("trigger", "Dance").size(), 2u);
}

TEST_F(SongListTest, ASongStartedElsewhereLeavesTheMarkWhereItWas) {
  RunResult r = Run({R"({"at": 0.2, "do": "click", "object": "Content/Entry[0]/Play"})",
                     R"({"at": 0.5, "do": "call", "object": "base", "handler": "RecordVoice.PlaySong", "arg": 2})"});
  // Both plays must have happened, or the unmoved mark would prove nothing: it stays on entry 0
  // although song 2 was started last.
  EXPECT_EQ(r.Events("play", "base").size(), 2u);
  auto marks = Entries(r, "Mark");
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0]["active"], true);
  EXPECT_EQ(marks[2]["active"], false);
}

}  // namespace
