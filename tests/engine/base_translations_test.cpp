// SPDX-License-Identifier: MIT
// Translations: the languages a locale asks for (as gettext reads the environment), the catalogue found
// for them with English when there is none, and the .po reader's entries and mistakes.
#include "engine/translations.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// One environment and the languages expected from it, the most wanted first.
struct LocaleCase {
  std::map<std::string, std::string> env;
  std::vector<std::string> languages;
};

// Feeds the lookup from a map instead of the process environment, so the result does not depend on
// the machine. A missing name gives null, as getenv does, which keeps "unset" apart from "set but
// empty". The returned pointers stay valid because the map outlives the call.
std::vector<std::string> Preferred(const std::map<std::string, std::string>& env) {
  return eng::PreferredLanguages([&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(TranslationsTest, TheLocaleNamesTheLanguagesWanted) {
  // A locale with a country also offers its bare language, and the character set and modifier are
  // dropped: "sr_RS.UTF-8@latin" gives sr_RS, then sr. With no locale variable set at all the
  // locale counts as C, so the last row gets nothing from LANGUAGE.
  const std::vector<LocaleCase> cases = {
      {{}, {}},
      {{{"LANG", ""}}, {}},
      {{{"LANG", "C"}}, {}},
      {{{"LANG", "C.UTF-8"}}, {}},
      {{{"LANG", "POSIX"}}, {}},
      {{{"LANG", "ar_EG.UTF-8"}}, {"ar_EG", "ar"}},
      {{{"LANG", "ar"}}, {"ar"}},
      {{{"LANG", "en_US"}}, {"en_US", "en"}},
      {{{"LANG", "sr_RS.UTF-8@latin"}}, {"sr_RS", "sr"}},
      // LC_ALL before LC_MESSAGES before LANG.
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ar_SA.UTF-8"}}, {"ar_SA", "ar"}},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ar_MA.UTF-8"}}, {"ar_MA", "ar"}},
      // LANGUAGE's list comes first, unless the locale is C.
      {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "fr:ar_EG"}}, {"fr", "ar_EG", "ar", "en_GB", "en"}},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ar"}}, {}},
      {{{"LANGUAGE", "ar"}}, {}},
  };
  for (const LocaleCase& c : cases) {
    std::string env;
    for (auto& [k, v] : c.env) env += k + "=" + v + " ";
    EXPECT_EQ(Preferred(c.env), c.languages) << env;
  }
}

TEST(TranslationsTest, TheFirstLanguageWithACatalogueIsTakenElseNone) {
  // The process id in the name keeps test runs that happen at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("translations-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // lookups start.
  std::ofstream(dir / "ar.po") << "msgid \"Cancel\"\nmsgstr \"x\"\n";
  EXPECT_EQ(eng::FindCatalogue(dir.string(), {"ar_EG", "ar"}), (dir / "ar.po").string());
  // The list is walked in order until a file exists: fr_FR and fr have none, so ar is taken. An
  // empty path means that no language had one.
  EXPECT_EQ(eng::FindCatalogue(dir.string(), {"fr_FR", "fr", "ar"}), (dir / "ar.po").string());
  EXPECT_EQ(eng::FindCatalogue(dir.string(), {"fr_FR", "fr"}), "") << "a missing language: English";
  EXPECT_EQ(eng::FindCatalogue(dir.string(), {"en_US", "en"}), "");
  EXPECT_EQ(eng::FindCatalogue(dir.string(), {}), "");
  fs::remove_all(dir);
}

TEST(TranslationsTest, ReadsEntriesOfAPoFile) {
  eng::Translations t;
  std::string error;
  // The text holds one example of each entry form. Strings on following lines are joined to the
  // one before, and escapes such as \" and \n are decoded in both the key and the translation.
  ASSERT_TRUE(t.ParsePo(R"(# a translator's note
msgid ""
msgstr ""
"Language: ar\n"

#: data/scenes/MainMenu1.json
msgid "Settings"
msgstr "الإعدادات"

msgid ""
"Grown-ups, please tap\n"
"{1}, then {2}"
msgstr "أيها الكبار\n"
"{1}، ثم {2}"

msgid "Say \"hi\"\tnow"
msgstr "قل \"مرحبا\"\tالآن"

#, fuzzy
msgid "Music"
msgstr "صوت"

msgid "Sounds"
msgstr ""

msgctxt "menu"
msgid "Copy"
msgstr "نسخة"

msgid "one"
msgid_plural "ones"
msgstr[0] "واحد"
msgstr[1] "آحاد"
)", "ar.po", &error)) << error;
  EXPECT_EQ(t.Find("Settings"), "الإعدادات");
  EXPECT_EQ(t.Find("Grown-ups, please tap\n{1}, then {2}"), "أيها الكبار\n{1}، ثم {2}");
  EXPECT_EQ(t.Find("Say \"hi\"\tnow"), "قل \"مرحبا\"\tالآن");
  // A plural entry is found by its singular text and gives form 0.
  EXPECT_EQ(t.Find("one"), "واحد");
  // Fuzzy, untranslated and context entries are left out: the text shows as written.
  EXPECT_EQ(t.Find("Music"), "Music");
  EXPECT_EQ(t.Find("Sounds"), "Sounds");
  EXPECT_EQ(t.Find("Copy"), "Copy");
  // The header is the entry with an empty msgid; it is not kept as a translation.
  EXPECT_FALSE(t.Has(""));
  // The four are "Settings", the "Grown-ups" text, the "Say" text and "one".
  EXPECT_EQ(t.texts().size(), 4u);
}

TEST(TranslationsTest, AMistakeNamesItsLineAndLeavesNoTranslations) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"c\nmsgstr \"d\"\n", "ar.po:3: "},
      {"msgid \"a\"\nmsgstr \"b\\q\"\n", "ar.po:2: "},
      {"\"stray\"\n", "ar.po:1: "},
      {"msgstr \"b\"\n", "ar.po:1: "},
      {"msgid \"a\"\nmsgtext \"b\"\n", "ar.po:2: "},
  };
  for (auto& [text, where] : cases) {
    eng::Translations t;
    std::string error;
    EXPECT_FALSE(t.ParsePo(text, "ar.po", &error)) << text;
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_TRUE(t.texts().empty());
  }
  eng::Translations t;
  std::string error;
  EXPECT_FALSE(t.LoadPo("/nonexistent/ar.po", &error));
  EXPECT_NE(error.find("/nonexistent/ar.po"), std::string::npos);
}

TEST(TranslationsTest, TheLanguageIsTheFileNameAndSaysItsDirection) {
  fs::path file = fs::temp_directory_path() / ("ar_EG-" + std::to_string(::getpid()) + ".po");
  std::ofstream(file) << "msgid \"Cancel\"\nmsgstr \"إلغاء\"\n";
  eng::Translations t;
  std::string error;
  ASSERT_TRUE(t.LoadPo(file.string(), &error)) << error;
  // The whole stem is the language, process id included; nothing is cut off after the country.
  EXPECT_EQ(t.language(), file.stem().string());
  fs::remove(file);
  for (const char* rtl : {"ar", "ar_EG", "he", "fa", "ur"}) EXPECT_TRUE(eng::Translations::IsRightToLeft(rtl)) << rtl;
  // "arn" begins like "ar" but is another language, so the code must be compared as a whole and
  // not by its first letters.
  for (const char* ltr : {"", "en", "fr_FR", "arn", "tr"}) EXPECT_FALSE(eng::Translations::IsRightToLeft(ltr)) << ltr;
}

}  // namespace
