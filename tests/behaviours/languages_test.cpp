// SPDX-License-Identifier: MIT
// The grown-ups' texts in the locale's language: which language a LANG (and its neighbours) chooses,
// every text of the scenes, templates, adverts and code in the catalogue and translated into Arabic,
// and the corner and the gate in Arabic: translated, mirrored to read right to left, and drawn.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/translations.h"
#include "support/picture.h"
#include "support/run_bibo.h"

namespace {

namespace fs = std::filesystem;
using bibo_test::Picture;
using bibo_test::ReadFile;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;

const fs::path kData = BIBO_DATA_DIR;
const fs::path kSources = kData.parent_path();
const std::string kCornerTitleAr = "للكبار";

const std::vector<std::string> kOpenCorner = {R"({"at": 0.1, "do": "click", "object": "ParentsButton"})",
                                              R"({"at": 0.5, "do": "gate", "answer": "right"})"};

RunResult OpenCorner(const std::vector<std::pair<std::string, std::string>>& env, std::vector<std::string> extra = {}) {
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = 1;
  o.script = kOpenCorner;
  o.env = env;
  o.extra = std::move(extra);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

struct LocaleRow {
  std::vector<std::pair<std::string, std::string>> env;
  bool arabic;
};

TEST(LanguagesTest, TheLocaleChoosesTheLanguageAndAMissingOneIsEnglish) {
  const std::vector<LocaleRow> rows = {
      {{{"LANG", ""}}, false},
      {{{"LANG", "C"}}, false},
      {{{"LANG", "C.UTF-8"}}, false},
      {{{"LANG", "en_US"}}, false},
      {{{"LANG", "en_US.UTF-8"}}, false},
      {{{"LANG", "fr_FR.UTF-8"}}, false},  // no French catalogue: English
      {{{"LANG", "ar_EG.UTF-8"}}, true},
      {{{"LANG", "ar_SA"}}, true},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ar_EG.UTF-8"}}, true},
      {{{"LANG", "ar_EG.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, false},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:ar"}}, true},
  };
  for (const LocaleRow& row : rows) {
    std::string env;
    for (auto& [k, v] : row.env) env += k + "=" + v + " ";
    RunResult r = OpenCorner(row.env);
    EXPECT_EQ(r.Object("ParentsUI/Title")["text"], row.arabic ? kCornerTitleAr : "For grown-ups") << env;
    EXPECT_EQ(r.Object("ParentsUI/SettingsTab/Label")["text"], row.arabic ? "الإعدادات" : "Settings") << env;
  }
}

// Every text that can show: a Text of a scene or template with a letter in it, an advert's title, and the
// literals the code hands to Tr, TrFormat and TrLater.
void SceneTexts(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_array()) {
    for (auto& o : node) SceneTexts(o, out);
    return;
  }
  if (!node.is_object()) return;
  for (auto& c : node.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "Text") {
      std::string text = c.value("text", "");
      if (std::regex_search(text, std::regex("[A-Za-z]"))) out.insert(text);
    }
  for (const char* list : {"children", "objects"})
    if (node.contains(list)) SceneTexts(node[list], out);
}

std::set<std::string> ShownTexts() {
  std::set<std::string> texts;
  for (const char* folder : {"scenes", "templates"})
    for (auto& e : fs::directory_iterator(kData / folder))
      if (e.path().extension() == ".json") SceneTexts(nlohmann::json::parse(ReadFile(e.path())), texts);
  const nlohmann::json ads = nlohmann::json::parse(ReadFile(kData / "ads.json"));
  for (auto& ad : ads["ads"]) texts.insert(ad["title"].get<std::string>());
  const std::regex call(R"re(\b(?:Tr|TrFormat|TrLater)\(\s*"((?:[^"\\]|\\.)*)")re");
  for (const char* folder : {"src", "app"})
    for (auto& e : fs::recursive_directory_iterator(kSources / folder)) {
      if (e.path().extension() != ".cpp") continue;
      const std::string code = ReadFile(e.path());
      for (auto m = std::sregex_iterator(code.begin(), code.end(), call); m != std::sregex_iterator(); ++m) {
        std::string text = (*m)[1];
        text = std::regex_replace(text, std::regex(R"(\\n)"), "\n");
        text = std::regex_replace(text, std::regex(R"(\\")"), "\"");
        texts.insert(text);
      }
    }
  return texts;
}

TEST(LanguagesTest, EveryTextIsInTheCatalogueAndHasAnArabicTranslation) {
  // The template's entries have no translations: read them as a catalogue whose every msgstr is the msgid.
  std::string pot = ReadFile(kData / "po/bibo.pot");
  pot = std::regex_replace(pot, std::regex("msgstr \"\"\n(?=\n|$)"), "msgstr \"-\"\n");
  eng::Translations templ, arabic;
  std::string error;
  ASSERT_TRUE(templ.ParsePo(pot, "bibo.pot", &error)) << error;
  ASSERT_TRUE(arabic.LoadPo((kData / "po/ar.po").string(), &error)) << error;
  const std::set<std::string> shown = ShownTexts();
  EXPECT_GT(shown.size(), 40u);
  for (const std::string& text : shown) {
    EXPECT_TRUE(templ.Has(text)) << "'" << text << "' is not in data/po/bibo.pot: python3 tools/po/make_pot.py";
    EXPECT_TRUE(arabic.Has(text)) << "'" << text << "' has no Arabic translation in data/po/ar.po";
  }
  for (auto& [text, _] : templ.texts()) {
    EXPECT_TRUE(shown.count(text)) << "'" << text << "' of data/po/bibo.pot is no longer shown: python3 tools/po/make_pot.py";
    EXPECT_TRUE(arabic.Has(text)) << "'" << text << "' has no Arabic translation in data/po/ar.po";
  }
  // A translation keeps the places of what is filled in.
  for (auto& [english, translated] : arabic.texts())
    for (const char* mark : {"{1}", "{2}", "{3}"})
      EXPECT_EQ(english.find(mark) == std::string::npos, translated.find(mark) == std::string::npos) << english;
}

TEST(LanguagesTest, TheCornerAndTheGateInArabicReadRightToLeft) {
  TempDir out;
  const std::string gateAt = "0.3:" + (out / "gate.png"), cornerAt = "0.9:" + (out / "corner.png");
  RunResult en = OpenCorner({}, {"--screenshot", gateAt, "--screenshot", cornerAt});
  fs::rename(out / "corner.png", out / "corner_en.png");
  RunResult ar = OpenCorner({{"LANG", "ar_EG.UTF-8"}}, {"--screenshot", gateAt, "--screenshot", cornerAt});

  // The gate asks in Arabic, numbers in words.
  const char* words[] = {"", "واحد", "اثنين", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة"};
  auto shown = ar.Events("gate");
  ASSERT_FALSE(shown.empty());
  auto d = shown[0]["digits"];
  EXPECT_EQ(shown[0]["question"], std::string("أيها الكبار، من فضلكم اضغطوا\n") + words[d[0].get<int>()] + "، ثم " +
                                      words[d[1].get<int>()] + "، ثم " + words[d[2].get<int>()]);

  // Each row's switch stands where its label stood, and the tabs swap places.
  for (const char* path : {"ParentsUI/SettingsPage/GateSwitch", "ParentsUI/SettingsPage/MusicVolume", "ParentsUI/SettingsTab",
                           "ParentsUI/SettingsTab/Icon", "ParentsUI/CloseParents"}) {
    const float xEn = en.Object(path)["position"][0], xAr = ar.Object(path)["position"][0];
    EXPECT_NE(xEn, 0) << path;
    EXPECT_FLOAT_EQ(xAr, -xEn) << path;
  }
  EXPECT_EQ(ar.Object("ParentsUI/SettingsPage/GateSwitchLabel")["text"], "اسأل الكبار أولاً");

  // Drawn so: the gate's switch looks the same on the other side (its picture is not turned), and the
  // Arabic title has its own letters where the English one stood.
  Picture pEn(out / "corner_en.png"), pAr(out / "corner.png"), gate(out / "gate.png");
  ASSERT_TRUE(pEn.ok() && pAr.ok() && gate.ok());
  int unlikeEnglish = 0;
  for (int dx = -70; dx <= 70; dx += 10) {
    EXPECT_EQ(pEn.At(960 - 700 + dx, 730), pAr.At(960 + 700 + dx, 730)) << dx;
    unlikeEnglish += pEn.At(960 - 700 + dx, 730) != pEn.At(960 + 700 + dx, 730);
  }
  EXPECT_GT(unlikeEnglish, 10) << "in English no switch stands on the right";
  auto ink = [](const Picture& p, int x0, int x1, int y0, int y1) {
    int dark = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) dark += p.At(x, y).r < 90;
    return dark;
  };
  EXPECT_GT(ink(pAr, 760, 1160, 900, 980), 100) << "the Arabic title is drawn";
  EXPECT_GT(ink(gate, 400, 1520, 780, 920), 300) << "the Arabic question is drawn";
}

}  // namespace
