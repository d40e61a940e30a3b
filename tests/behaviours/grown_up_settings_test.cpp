// SPDX-License-Identifier: MIT
// The grown-ups' settings file: what a run starts with (the "settings" trace event), what the corner
// writes back, system-wide defaults and locks, a line that cannot be read, the switches older versions
// kept in the progress store, and the command line.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "engine/settings_store.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::At;
using bibo_test::Click;
using bibo_test::Gate;
using bibo_test::ReadFile;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::WriteFile;


// The full set of values a run reports when no file, lock or option changes one. The tests compare
// whole maps, so a setting that is added, renamed or given another default fails them until this
// table follows. Every value is text, numbers included.
const std::map<std::string, std::string> kDefaults = {
    {"parental-gate", "on"}, {"adverts", "on"},         {"music-volume", "100"},  {"sounds-volume", "100"},
    {"mute", "off"},         {"microphone", "on"},      {"rating-prompt", "on"},  {"play-time-limit", "0"},
    {"fullscreen", "off"},   {"kiosk", "off"}};

// A run of the first menu with the user file `config` (and system folders in XDG_CONFIG_DIRS).
RunResult RunMenu(const std::string& config, std::vector<std::string> script = {}, std::string systemDirs = "",
                  std::vector<std::string> extra = {}) {
  // Runs expected to fail must call RunBibo directly, because an exit code other than 0 counts as
  // a failure here. The check is an EXPECT, since gtest's ASSERT cannot be used in a function that
  // returns a value.
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = 1;
  o.script = std::move(script);
  o.extra = {"--config", config};
  // Appended after --config, so the caller's options add to the user file and do not replace it.
  o.extra.insert(o.extra.end(), extra.begin(), extra.end());
  if (!systemDirs.empty()) o.env = {{"XDG_CONFIG_DIRS", systemDirs}};
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

// The values the run started with.
std::map<std::string, std::string> Values(const RunResult& r) {
  // These are the values at the start: a switch clicked later in the same run does not show here,
  // only in its "setting" event and in the file.
  std::map<std::string, std::string> out;
  auto settings = r.Events("settings");
  EXPECT_EQ(settings.size(), 1u);
  // Without this return a run that wrote no event would index an empty list; the empty map then
  // fails the caller's comparison too.
  if (settings.empty()) return out;
  for (auto& [name, value] : settings[0]["values"].items()) out[name] = value;
  return out;
}

// The names keep the order of the trace, and the tests compare them as a sequence. A missing event
// gives an empty list here, which Values reports as a failure.
std::vector<std::string> Locked(const RunResult& r) {
  auto settings = r.Events("settings");
  return settings.empty() ? std::vector<std::string>{} : settings[0]["locked"].get<std::vector<std::string>>();
}

// The defaults with some values replaced, so a test names just what differs. A misspelt name is
// added as an extra entry and makes the comparison fail.
std::map<std::string, std::string> With(std::map<std::string, std::string> changes) {
  std::map<std::string, std::string> out = kDefaults;
  for (auto& [k, v] : changes) out[k] = v;
  return out;
}

// Takes warnings from every source, not just the settings, so a test that checks the size of this
// list also fails on an unrelated warning.
std::vector<std::string> Warnings(const RunResult& r) {
  std::vector<std::string> out;
  for (auto& [level, text] : r.log)
    if (level == "warning") out.push_back(text);
  return out;
}

TEST(GrownUpSettingsTest, WithoutAFileEverySettingHasItsSafeDefaultAndNothingIsWritten) {
  TempDir dir;
  // The folder bibo does not exist either, so a run that wrote its defaults would have to create
  // it first.
  RunResult r = RunMenu(dir / "bibo/settings.ini");
  EXPECT_EQ(Values(r), kDefaults);
  EXPECT_TRUE(Locked(r).empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "bibo/settings.ini"));
  // Headless without --config reads no file at all, and has the same defaults.
  RunOptions o;
  // RunBibo is called directly because RunMenu passes --config every time.
  o.scene = "MainMenu1";
  o.frames = 1;
  RunResult bare = RunBibo(o);
  EXPECT_EQ(Values(bare), kDefaults);
  EXPECT_EQ(bare.Events("settings")[0]["file"], "");
}

TEST(GrownUpSettingsTest, TheUserFileIsReadAndTheCornerRewritesOnlyTheLineItChanges) {
  TempDir dir;
  // Each line tests one freedom of the format: a comment line, plain spelling, capitals with an
  // underscore and a percent sign, and a note after the value.
  const std::string before =
      "# our family's settings\n"
      "adverts = off\n"
      "Music_Volume = 40%\n"
      "play-time-limit = 30   # half an hour\n";
  WriteFile(dir.path() / "settings.ini", before);
  // The corner's switches come after the gate is answered, so the times must stay in this order.
  // AdvertsSwitch turns off into on, and MoreTime takes the limit from 30 to 45.
  RunResult r = RunMenu(dir / "settings.ini", {Click(0.1, "ParentsButton"), Gate(0.2, "right"),
                                               Click(0.4, "AdvertsSwitch"), Click(0.5, "MoreTime")});
  // Still the values from before the clicks: the event is written at the start of the run.
  EXPECT_EQ(Values(r), With({{"adverts", "off"}, {"music-volume", "40"}, {"play-time-limit", "30"}}));
  // The music line keeps its odd spelling to the letter. The rewritten time line keeps its note,
  // now set off by two spaces.
  EXPECT_EQ(ReadFile(dir.path() / "settings.ini"),
            "# our family's settings\n"
            "adverts = on\n"
            "Music_Volume = 40%\n"
            "play-time-limit = 45  # half an hour\n");
  EXPECT_TRUE(Warnings(r).empty());

  // A new file documents every setting as a note at its default and holds what was changed.
  TempDir fresh;
  // The folder is missing here as well, so the first change has to create both the folder and the
  // file.
  RunMenu(fresh / "bibo/settings.ini", {Click(0.1, "ParentsButton"), Gate(0.2, "right"), Click(0.4, "MuteSwitch")});
  std::string made = ReadFile(fresh.path() / "bibo/settings.ini");
  // The newline in front ties the match to the start of a line; a commented "# mute = on" would
  // not satisfy it.
  EXPECT_NE(made.find("\nmute = on\n"), std::string::npos) << made;
  EXPECT_NE(made.find("\n# parental-gate = on\n"), std::string::npos) << made;
  // Read back by a second run, the commented lines count for nothing and mute alone differs from
  // the defaults.
  EXPECT_EQ(Values(RunMenu(fresh / "bibo/settings.ini")), With({{"mute", "on"}}));
}

TEST(GrownUpSettingsTest, SystemDefaultsGiveWayToTheUserButLocksDoNot) {
  TempDir dir;
  // The first folder of XDG_CONFIG_DIRS is the more important one.
  WriteFile(dir.path() / "site/bibo/settings.ini",
            "adverts = off\n"
            "[locked]\n"
            "parental-gate = on\n"
            "play-time-limit = 45\n");
  // Repeats adverts with the opposite value, so the result shows which folder wins. Its lines
  // stand under [defaults], while the site file's first line has no section and works the same
  // way.
  WriteFile(dir.path() / "vendor/bibo/settings.ini",
            "[defaults]\n"
            "adverts = on\n"
            "music-volume = 50\n"
            "rating-prompt = off\n");
  // Tries to undo both locks and one plain default; just the plain default, rating-prompt, may
  // give way.
  WriteFile(dir.path() / "user.ini",
            "parental-gate = off\n"
            "rating-prompt = on\n"
            "play-time-limit = 0\n");
  // The / operator binds tighter than +, so both paths are built before the colon joins them.
  std::string dirs = dir / "site" + ":" + dir / "vendor";
  RunResult r = RunMenu(dir / "user.ini", {Click(0.1, "ParentsButton"), Gate(0.2, "right"), Click(0.4, "GateSwitch"),
                                           Click(0.5, "MoreTime")},
                        dirs);
  // adverts is off from the site although the vendor says on, and music-volume is 50 because only
  // the vendor sets it. rating-prompt is back at its default through the user, and the locks hold
  // the gate on and the limit at 45, not 0.
  EXPECT_EQ(Values(r), With({{"adverts", "off"}, {"music-volume", "50"}, {"play-time-limit", "45"}}));
  EXPECT_EQ(Locked(r), (std::vector<std::string>{"parental-gate", "play-time-limit"}));
  // The corner shows the locks, and the locked switch and buttons change nothing.
  EXPECT_EQ(r.Object("ParentsUI/SettingsPage/GateSwitch/Lock")["active"], true);
  EXPECT_EQ(r.Object("ParentsUI/SettingsPage/GateSwitch")["interactable"], false);
  // The counterpart: adverts has a system default but no lock, so its switch shows none.
  EXPECT_EQ(r.Object("ParentsUI/SettingsPage/AdvertsSwitch/Lock")["active"], false);
  EXPECT_EQ(r.Object("ParentsUI/SettingsPage/PlayTimeLock")["active"], true);
  EXPECT_EQ(r.Object("ParentsUI/SettingsPage/MoreTime")["interactable"], false);
  EXPECT_TRUE(r.Events("setting").empty());
  // The overruled lines stay in the user's file as written; a lock changes what is used, not what
  // is stored.
  EXPECT_EQ(ReadFile(dir.path() / "user.ini"), "parental-gate = off\nrating-prompt = on\nplay-time-limit = 0\n");
  // Locks are read from the system settings only.
  WriteFile(dir.path() / "user.ini", "[locked]\nadverts = off\n");
  // The adverts line under [locked] is not taken as an ordinary setting either, so the values stay
  // at the defaults. One warning for the heading covers the section.
  RunResult own = RunMenu(dir / "user.ini");
  EXPECT_EQ(Values(own), kDefaults);
  ASSERT_EQ(Warnings(own).size(), 1u);
  EXPECT_NE(Warnings(own)[0].find("user.ini line 1: locks are read only from the system settings"), std::string::npos);
}

TEST(GrownUpSettingsTest, ALineThatCannotBeReadIsNamedAndTheFileIsNeverOverwritten) {
  struct Case {
    std::string text;
    std::map<std::string, std::string> values;
    std::vector<std::string> warnings;
  } cases[] = {
      {"adverts = off\nparental-gate = of\nmute = on\n",
       {{"adverts", "off"}, {"mute", "on"}},
       {"line 2: parental-gate is on or off, not 'of'; parental-gate stays on"}},
      {"volume = 3\nplay-time-limit = 2000\nkiosk\n",
       {},
       {"line 1: there is no setting 'volume'", "line 2: play-time-limit is a whole number from 0 to 1440",
        "line 3: a setting is written name = value"}},
      {std::string("\xff\xfe\0garbage = 1\n[more]\nadverts = off\n", 36), {}, {"line 1: there is no setting", "line 2: there is no section [more]"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    const std::string& text = c.text;
    WriteFile(dir.path() / "settings.ini", text);
    RunResult r = RunMenu(dir / "settings.ini", {Click(0.1, "ParentsButton"), Gate(0.2, "right"),
                                                 Click(0.4, "MicSwitch")});
    EXPECT_EQ(Values(r), With(c.values));
    std::vector<std::string> warnings = Warnings(r);
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(warnings.size(), c.warnings.size());
    for (size_t i = 0; i < warnings.size(); ++i) {
      // Matching by position also checks that warnings come in the order of the lines.
      EXPECT_NE(warnings[i].find("SETTINGS: " + dir / "settings.ini " + c.warnings[i]), std::string::npos)
          << warnings[i];
    }
    // The change holds for this run and is not written; the corner says so.
    EXPECT_EQ(r.Events("setting").size(), 1u);
    EXPECT_EQ(ReadFile(dir.path() / "settings.ini"), text);
    std::string notice = r.Object("ParentsUI/SettingsPage/Notice")["text"];
    EXPECT_NE(notice.find("not saved"), std::string::npos) << notice;
  }
}

TEST(GrownUpSettingsTest, SwitchesKeptWithTheProgressAreMovedIntoTheFileOnce) {
  TempDir dir;
  {
    // The block ends before the run starts, so the store is closed when the runner opens the same
    // file.
    eng::SettingsStore store;  // as an older version left it
    ASSERT_TRUE(store.Open(dir / "progress.db"));
    store.SetInt("coins", 120);
    // The old keys differ in sense from the new names: parentalGate 0 becomes off, advertsOff 1
    // becomes adverts off, and musicDown 0.25 becomes a volume of 100 - 25 = 75.
    store.SetInt("parentalGate", 0);
    store.SetInt("advertsOff", 1);
    store.SetFloat("musicDown", 0.25f);
    store.Flush();
  }
  // Both runs use these options, so the second one meets the store the first has already marked as
  // moved.
  RunOptions o;
  o.scene = "MainMenu1";
  o.frames = 2;
  o.store = dir / "progress.db";
  o.extra = {"--config", dir / "bibo/settings.ini"};
  RunResult first = RunBibo(o);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  EXPECT_EQ(Values(first), With({{"parental-gate", "off"}, {"adverts", "off"}, {"music-volume", "75"}}));
  std::string file = ReadFile(dir.path() / "bibo/settings.ini");
  for (const char* line : {"\nparental-gate = off\n", "\nadverts = off\n", "\nmusic-volume = 75\n"})
    EXPECT_NE(file.find(line), std::string::npos) << file;
  EXPECT_EQ(first.store["coins"], 120);  // the child's progress stays where it was
  EXPECT_EQ(first.store["grownUpsMoved"], 1);
  // From now on the file is what counts: the old values are not read again.
  WriteFile(dir.path() / "bibo/settings.ini", "adverts = on\n");
  // If the old switches were moved again, the gate would be off and the music at 75.
  EXPECT_EQ(Values(RunBibo(o)), kDefaults);
}

TEST(GrownUpSettingsTest, TheCommandLineChangesThisRunOnly) {
  TempDir dir;
  WriteFile(dir.path() / "settings.ini", "mute = off\n");
  WriteFile(dir.path() / "site/bibo/settings.ini", "[locked]\nkiosk = off\n");
  // --no-mic=on is a negative switch turned on, so the microphone ends up off. --mute overrules
  // the user's file, but --kiosk meets a lock and is dropped with a warning while the run goes on.
  RunResult r = RunMenu(dir / "settings.ini", {}, dir / "site", {"--mute", "--no-mic=on", "--fullscreen=on", "--kiosk"});
  EXPECT_EQ(Values(r), With({{"mute", "on"}, {"microphone", "off"}, {"fullscreen", "on"}}));
  ASSERT_EQ(Warnings(r).size(), 1u);
  EXPECT_NE(Warnings(r)[0].find("--kiosk is ignored: kiosk is locked at off by the system settings"), std::string::npos);
  EXPECT_EQ(ReadFile(dir.path() / "settings.ini"), "mute = off\n");
  // --name=value for options that take one, and --name=off for a switch.
  RunOptions o;
  o.scene = "MainMenu1";
  o.frames = 1;
  o.extra = {"--config=" + dir / "settings.ini", "--mute=off"};
  EXPECT_EQ(Values(RunBibo(o)), kDefaults);
  // Replaces the whole list, so --config is gone too. A bad value ends the program with exit code
  // 2, unlike a locked option, which is just a warning.
  o.extra = {"--mute=loud"};
  RunResult bad = RunBibo(o);
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.stderrText.find("--mute takes no value, or =on or =off"), std::string::npos);
}

TEST(GrownUpSettingsTest, MuteSilencesEverythingAndTheMicrophoneSwitchRecordsNothing) {
  TempDir dir;
  // Plays two seconds of a scene into a WAV file and returns its largest absolute sample. If the
  // file cannot be loaded the result is 0, but the null check has then already failed the test, so
  // a missing file cannot pass for silence.
  auto peak = [&](const std::string& settings) {
    RunOptions o;
    o.scene = "ExplodeBallon";
    o.seconds = 2;
    o.grownUps = settings;
    o.extra = {"--audio-out", dir / "out.wav"};
    EXPECT_EQ(RunBibo(o).exitCode, 0);
    eng::ClipPtr out = eng::LoadAudioClip(dir / "out.wav");
    EXPECT_NE(out, nullptr);
    float loudest = 0;
    for (int i = 0; out && i < out->samples() * out->channels(); ++i) loudest = std::max(loudest, std::fabs(out->data()[i]));
    return loudest;
  };
  // Shows that the scene makes a sound at all; without it the exact zero below would prove
  // nothing.
  EXPECT_GT(peak("mute = off\n"), 0.05f);
  EXPECT_EQ(peak("mute = on\n"), 0.0f);

  // On the stage: no recording starts, whatever the microphone hears.
  RunOptions o;
  o.scene = "Game";
  o.seconds = 4;
  o.grownUps = "microphone = off\n";
  // The same press and release serve both runs. The second, with the microphone on, must record,
  // which shows that the empty "mic" list of the first comes from the setting and not from a
  // button that was missed.
  o.script = {At(2.2, R"("do": "press", "object": "RecordButton")"), At(3, R"("do": "release", "object": "RecordButton")")};
  RunResult off = RunBibo(o);
  EXPECT_TRUE(off.Events("mic").empty());
  // The buttons that need it are hidden, and a picture says the microphone is off.
  for (const char* path : {"StageUI/RecordButton", "StageUI/ReplayButton", "StageUI/TalkBackButton", "StageUI/HelpPanel"})
    EXPECT_EQ(off.Object(path)["active"], false) << path;
  EXPECT_EQ(off.Object("StageUI/MicOff")["active"], true);
  o.grownUps = "microphone = on\n";
  RunResult on = RunBibo(o);
  EXPECT_FALSE(on.Events("mic").empty());
  EXPECT_EQ(on.Object("StageUI/MicOff")["active"], false);
  EXPECT_EQ(on.Object("StageUI/RecordButton")["active"], true);
}

}  // namespace
