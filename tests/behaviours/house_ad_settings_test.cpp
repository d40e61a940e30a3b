// SPDX-License-Identifier: MIT
// Reading the house advert settings a parent or tester writes in ads.json.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "options.h"
#include "platform/house_ads.h"
#include "startup.h"
#include "support/environment.h"
#include "support/run_bibo.h"

// Hands advert settings to the reader at three levels and checks which fields change and what
// message comes back. ReadHouseAdSettings gets a value that is already parsed,
// ReadHouseAdSettingsText gets raw text that may be broken, and LoadAdSettings looks for the file
// itself through HOME and XDG_CONFIG_HOME. The tests run tables of rows, and the message string
// starts empty for each row, so text from one row cannot satisfy the next. Expected values lean on
// the defaults of a new HouseAdSettings: enabled true, fillRate 1, latencySeconds 0.5,
// videoSeconds 15.
TEST(HouseAdSettingsTest, FieldsPresentReplaceTheDefaultsAndBadValuesAreRefused) {
  struct Case {
    const char* json;
    bool ok;
    const char* error;  // part of the message that says how to fix it
  } cases[] = {
      {R"({})", true, ""},
      {R"({"enabled": false})", true, ""},
      {R"({"fillRate": 0.25, "latencySeconds": 2, "failMessage": "Timeout", "videoSeconds": 5})", true, ""},
      {R"({"ads": [{"title": "Songs", "picture": "sprites/songs/song00.svg", "scene": "Game"},
                   {"title": "Road", "picture": "sprites/ui/icon_road.svg", "url": "https://example.org/road"}]})",
       true, ""},
      {R"([1, 2])", false, "one JSON object"},
      {R"({"enabled": "maybe"})", false, "\"enabled\" takes true or false"},
      {R"({"fillRate": 1.5})", false, "\"fillRate\" takes a number from 0"},
      {R"({"latencySeconds": -1})", false, "\"latencySeconds\""},
      {R"({"videoSeconds": 0})", false, "\"videoSeconds\""},
      {R"({"failMessage": 3})", false, "\"failMessage\" takes a text"},
      {R"({"ads": {}})", false, "a list of promotions"},
      {R"({"ads": [{"title": "Both", "picture": "p.svg", "scene": "Game", "url": "https://example.org"}]})", false,
       "either a \"url\" or a \"scene\""},
      {R"({"ads": [{"title": "Neither", "picture": "p.svg"}]})", false, "either a \"url\" or a \"scene\""},
      {R"({"ads": [{"title": "Plain", "picture": "p.svg", "url": "http://example.org"}]})", false, "https address"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.json);
    bibo::HouseAdSettings s;
    s.ads.push_back({"Old", "old.svg", "", "Game"});
    std::string error;
    bool ok = bibo::ReadHouseAdSettings(nlohmann::json::parse(c.json), &s, &error);
    EXPECT_EQ(ok, c.ok) << error;
    // An empty c.error is found at position 0 of whatever message there is, so for the accepted
    // rows only the return value decides.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  bibo::HouseAdSettings s;
  std::string error;
  // A failed read ends the test here, since the field checks below mean nothing without it.
  ASSERT_TRUE(bibo::ReadHouseAdSettings(nlohmann::json::parse(R"({"enabled": false, "fillRate": 0.5})"), &s, &error));
  EXPECT_FALSE(s.enabled);
  EXPECT_FLOAT_EQ(s.fillRate, 0.5f);
  EXPECT_FLOAT_EQ(s.latencySeconds, 0.5f);  // untouched
  EXPECT_FLOAT_EQ(s.videoSeconds, 15);
}

// A false return does not mean that nothing was set: {"enabled": false, "fillRate": 7} returns
// false, yet enabled becomes false while fillRate stays 1.
TEST(HouseAdSettingsTest, AFileWithMistakesGivesEveryFieldThatIsRight) {
  const std::string good = R"({"title": "Songs", "picture": "sprites/songs/song00.svg", "scene": "Game"})";
  struct Case {
    // Owns its text because some rows are joined from `good`; a pointer into such a temporary
    // would dangle once the table is built.
    std::string text;
    bool enabled;
    float fillRate;
    size_t ads;          // promotions after the read (1 before it)
    const char* error;   // part of the message, "" when all is right
  } cases[] = {
      {R"({"enabled": 0})", false, 1, 1, ""},
      {R"({"enabled": "false"})", false, 1, 1, ""},
      {R"({"enabled": "Off"})", false, 1, 1, ""},
      {R"({"enabled": "no", "fillRate": 0.5})", false, 0.5f, 1, ""},
      {R"({"enabled": 1})", true, 1, 1, ""},
      {R"({"enabled": false, "fillRate": 0.5,})", false, 0.5f, 1, "malformed JSON"},
      {R"({"enabled": false, "ads": [)" + good + R"(,],
       })", false, 1, 1, "what could be read of it is used"},
      {R"({"enabled": false, "fillRate": 0.5)", false, 0.5f, 1, "malformed JSON"},
      {R"({"enabled": false, "fillRate": 7})", false, 1, 1, "\"fillRate\" takes a number from 0 to 1"},
      {R"({"enabeld": false})", true, 1, 1, "unknown field \"enabeld\""},
      {"{\"ads\": [" + good + ", " + good + ", {\"title\": \"No picture\", \"scene\": \"Game\"}]}", true, 1, 2,
       "each promotion has"},
      {"not json at all", true, 1, 1, "nothing in it could be read"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    bibo::HouseAdSettings s;
    s.ads.push_back({"Old", "old.svg", "", "Game"});
    std::string error;
    // !*c.error is true for an empty string, so success is expected exactly in the rows that name
    // no message.
    EXPECT_EQ(bibo::ReadHouseAdSettingsText(c.text, &s, &error), !*c.error) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(s.enabled, c.enabled);
    EXPECT_FLOAT_EQ(s.fillRate, c.fillRate);
    // A list that is read replaces "Old" instead of adding to it: two good promotions and one
    // without a picture give 2, not 3 or 4.
    EXPECT_EQ(s.ads.size(), c.ads);
  }
}

// The desktop app reads the parent's ads.json from the user's config folder over the app's own: with
// {"enabled": false} there no advert shows. A relative XDG_CONFIG_HOME is ignored (then ~/.config).
TEST(HouseAdSettingsTest, TheParentsFileInTheConfigFolderTurnsAdvertsOff) {
  struct Case {
    const char* what;
    const char* configHome;  // below the test folder; null: unset
    const char* file;        // the parent's ads.json below the test folder, null for none
    bool enabled;
  } cases[] = {
      {"no file of the parent's", "config", nullptr, true},
      {"adverts off", "config", "config/bibo/ads.json", false},
      {"adverts off, the config folder by HOME", nullptr, "home/.config/bibo/ads.json", false},
      {"a relative XDG_CONFIG_HOME is not the config folder", "relative", "relative/bibo/ads.json", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bibo_test::TempDir dir;
    bibo_test::Environment env;
    // Set in every row, so the ~/.config fallback lands in the test folder and the tester's own
    // settings cannot change the result.
    env.Set("HOME", dir / "home");
    // Three cases: null unsets the variable, "relative" is passed on as it stands, and other
    // values become a path below the test folder.
    if (!c.configHome)
      env.Set("XDG_CONFIG_HOME", nullptr);
    else if (std::string(c.configHome) == "relative")
      env.Set("XDG_CONFIG_HOME", "relative");
    else
      env.Set("XDG_CONFIG_HOME", dir / c.configHome);
    if (c.file) bibo_test::WriteFile(dir.path() / c.file, R"({"enabled": false})");
    bibo::Options o;
    // The app's own ads.json leaves adverts on, as the row without a parent's file shows, so false
    // can only come from the file written above.
    o.dataDir = BIBO_DATA_DIR;
    std::string notice;
    const bibo::HouseAdSettings s = bibo::LoadAdSettings(o, &notice);
    EXPECT_EQ(s.enabled, c.enabled);
    // Holds for all four rows: neither a missing parent's file nor an ignored relative folder is
    // reported.
    EXPECT_EQ(notice, "");
  }
}
