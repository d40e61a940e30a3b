// SPDX-License-Identifier: MIT
// Texts find their fonts through fontconfig by family, and where no font can be found the labels are
// still drawn, in the built-in letters: the parental gate's question and its nine numbers above all,
// since a gate with blank keys cannot be passed.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/environment.h"
#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

namespace fs = std::filesystem;
using bibo_test::Click;
using bibo_test::Picture;
using bibo_test::Rgb;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::WriteFile;

// fontconfig reads this configuration instead of the system's while the object lives.
class FontConfig {
 public:
  FontConfig(const TempDir& dir, const std::vector<std::string>& fontFolders) {
    std::string conf = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const std::string& folder : fontFolders) conf += "  <dir>" + folder + "</dir>\n";
    conf += "  <cachedir>" + (dir / "fc-cache") + "</cachedir>\n</fontconfig>\n";
    WriteFile(dir.path() / "fonts.conf", conf);
    env_.Set("FONTCONFIG_FILE", dir / "fonts.conf");
  }

 private:
  bibo_test::Environment env_;
};

// Dark pixels (the labels' ink) in a square of `half` px around a point of the design.
std::vector<bool> Ink(const Picture& p, int cx, int cy, int half) {
  std::vector<bool> ink;
  for (int y = cy - half; y < cy + half; ++y)
    for (int x = cx - half; x < cx + half; ++x) {
      Rgb c = p.At(x, y);
      ink.push_back(c.r + c.g + c.b < 3 * 110);
    }
  return ink;
}

int Count(const std::vector<bool>& ink) {
  int n = 0;
  for (bool b : ink) n += b;
  return n;
}

int Differences(const std::vector<bool>& a, const std::vector<bool>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

int CountWarnings(const RunResult& r, const std::string& part) {
  int n = 0;
  for (auto& [level, text] : r.log) n += level == "warning" && text.find(part) != std::string::npos;
  return n;
}

TEST(FontsTest, WithoutAnyFontTheGateStillShowsItsQuestionAndNumbers) {
  TempDir dir;
  RunResult r;
  {
    FontConfig none(dir, {});
    RunOptions o;
    o.scene = "MainMenu1";
    o.seconds = 1;
    o.script = {Click(0.1, "ParentsButton"), Click(0.2, "GateSwitch"), Click(0.3, "Promo2")};
    o.extra = {"--screenshot", "0.9:" + (dir / "gate.png")};
    r = RunBibo(o);
  }
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.Events("gate").size(), 1u);
  // Said once, with what to install.
  EXPECT_EQ(CountWarnings(r, "no font for Latin text"), 1);
  EXPECT_EQ(CountWarnings(r, "fonts-sil-andika"), 1);

  Picture gate(dir / "gate.png");
  ASSERT_TRUE(gate.ok());
  // The keys (150 px, 190 px apart around (0, -130) on the canvas) look alike but for their numbers:
  // each key's middle holds ink, and no two keys hold the same.
  std::vector<std::vector<bool>> keys;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) keys.push_back(Ink(gate, 960 + (col - 1) * 190, 540 + 40 - row * 170, 45));
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE("key " + std::to_string(i + 1));
    EXPECT_GT(Count(keys[i]), 200);
    for (size_t j = 0; j < i; ++j) EXPECT_GT(Differences(keys[i], keys[j]), 200) << "alike: key " << j + 1;
  }
  // The question above them is written out.
  EXPECT_GT(Count(Ink(gate, 960, 540 + 330, 60)), 1500);
}

TEST(FontsTest, AFontMissingByFamilyIsReplacedByTheSystemsFaceAndSaidSo) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu";
  const std::string andika = "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
  if (!fs::is_directory(dejavu) || !fs::is_regular_file(andika)) GTEST_SKIP() << "needs fonts-dejavu-core and fonts-sil-andika";
  TempDir dir;
  // A data folder with one label, and (in the second case) Andika in the data folder's own fonts/.
  WriteFile(dir.path() / "data/build.json", R"({"scenes": ["Label"]})");
  WriteFile(dir.path() / "data/scenes/Label.json", R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": [1, 1, 1, 1]}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "Text", "text": "1 2 3", "fontSize": 120, "color": [0, 0, 0, 1]}]}]}]})");
  struct Case {
    const char* what;
    bool bundled;
    const char* warning;  // "" for none
  } cases[] = {
      {"only DejaVu installed", false, "the font Andika is not installed; Latin text is drawn in DejaVu Sans instead"},
      {"Andika beside the data", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bundled) {
      fs::create_directories(dir.path() / "data/fonts");
      fs::copy_file(andika, dir.path() / "data/fonts/Andika-Bold.ttf");
    }
    RunResult r;
    {
      FontConfig only(dir, {dejavu});
      RunOptions o;
      o.data = dir / "data";
      o.frames = 2;
      o.extra = {"--screenshot", "0:" + (dir / "label.png")};
      r = RunBibo(o);
    }
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    int warnings = 0;
    for (auto& [level, text] : r.log) warnings += level == "warning" && text.starts_with("BACKEND:");
    EXPECT_EQ(warnings, *c.warning ? 1 : 0) << r.stderrText;
    if (*c.warning) {
      EXPECT_EQ(CountWarnings(r, c.warning), 1) << r.stderrText;
    }
    Picture label(dir / "label.png");
    ASSERT_TRUE(label.ok());
    EXPECT_GT(Count(Ink(label, 960, 540, 150)), 1000);
  }
}

}  // namespace
