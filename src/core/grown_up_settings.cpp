// SPDX-License-Identifier: MIT
#include "core/grown_up_settings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/keys.h"
#include "core/texts.h"
#include "engine/log.h"
#include "engine/settings_store.h"

namespace bibo {

namespace {

namespace fs = std::filesystem;
using Kind = SettingInfo::Kind;

// Holds the grown-ups' settings as integers, layered from built-in defaults, system files, the
// user file and system locks, and writes single changes back to the user file. Load fills the
// values and leaves the flags locked_, inUserFile_ and userFileSound_, on which CarryOver, Set and
// Save then rely. ReadFile and Save both parse through ReadLine, so they agree on what a line
// means. Set goes through Save and then Changed, while Override calls Changed alone. The rows of
// this table must stay in the order of the Setting enum, because InfoOf uses the enum's value as
// the index.
constexpr std::array<SettingInfo, 10> kSettings = {{
    {Setting::ParentalGate, "parental-gate", Kind::Switch, 1,
     "ask a grown-up question before anything leaves the app or a setting changes"},
    {Setting::Adverts, "adverts", Kind::Switch, 1, "show adverts (off: none is asked for or shown)"},
    {Setting::MusicVolume, "music-volume", Kind::Percent, 100, "loudness of the music, 0 to 100"},
    {Setting::SoundsVolume, "sounds-volume", Kind::Percent, 100, "loudness of every other sound, 0 to 100"},
    {Setting::Mute, "mute", Kind::Switch, 0, "silence everything"},
    {Setting::Microphone, "microphone", Kind::Switch, 1, "let Bibo hear the child (off: nothing is recorded)"},
    {Setting::RatingPrompt, "rating-prompt", Kind::Switch, 1, "ask now and then for a rating"},
    {Setting::PlayTimeLimit, "play-time-limit", Kind::Minutes, 0,
     "minutes of play a day, then Bibo goes to rest until a grown-up says more (0: no limit)"},
    {Setting::Fullscreen, "fullscreen", Kind::Switch, 0, "start with the window filling the screen"},
    {Setting::Kiosk, "kiosk", Kind::Switch, 0,
     "fullscreen, and the close button and Escape ask the grown-up question first"},
}};

// A settings file is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

// Not owned: the settings must be uninstalled before they are destroyed, as
// InstalledGrownUpSettings does in its destructor.
GrownUpSettings* installed = nullptr;

// Changes ASCII letters only, so the result does not depend on the locale and UTF-8 bytes pass
// through untouched.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

// A '\r' is dropped at the end only, which lets files with CRLF line endings read like the others.
// The result points into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A note after a value starts with whitespace and '#'.
std::string_view WithoutNote(std::string_view value) {
  // Starts at 1 because the '#' needs a blank before it: "50 # quiet" gives "50", while "50#quiet"
  // stays whole and is later refused as a number.
  for (size_t i = 1; i < value.size(); ++i)
    if (value[i] == '#' && (value[i - 1] == ' ' || value[i - 1] == '\t')) return Trim(value.substr(0, i));
  return value;
}

}  // namespace

const SettingInfo* SettingNamed(std::string_view name) {
  std::string lower = Lower(name);
  // The table spells its names with '-', so "Music_Volume" is compared as "music-volume".
  std::replace(lower.begin(), lower.end(), '_', '-');
  for (const SettingInfo& s : kSettings)
    if (s.name == lower) return &s;
  return nullptr;
}

namespace {

std::string Names() {
  std::string out;
  for (const SettingInfo& s : kSettings) out += (out.empty() ? "" : ", ") + std::string(s.name);
  return out;
}

struct Line {
  enum class What { Blank, Section, Setting, Bad } what = What::Blank;
  std::string section;   // What::Section, lower case
  std::string name;      // What::Setting, as written
  std::string value;     // What::Setting
  std::string error;     // What::Bad
};

// Judges a line by its form alone; whether the name and value mean anything is left to the caller.
// "mute = on # night" gives the name "mute" and the value "on".
Line ReadLine(std::string_view raw) {
  Line line;
  std::string_view s = Trim(raw);
  if (s.empty() || s.front() == '#' || s.front() == ';') return line;
  if (s.front() == '[') {
    // A lone "[" fails here too, so the text below has at least two characters and size() - 2
    // cannot wrap around.
    if (s.back() != ']') {
      line.what = Line::What::Bad;
      line.error = "a section name is written [name]";
      return line;
    }
    line.what = Line::What::Section;
    line.section = Lower(Trim(s.substr(1, s.size() - 2)));
    return line;
  }
  // The first '=' splits the line, so any further one belongs to the value.
  size_t eq = s.find('=');
  if (eq == std::string_view::npos) {
    line.what = Line::What::Bad;
    line.error = "a setting is written name = value";
    return line;
  }
  line.what = Line::What::Setting;
  line.name = std::string(Trim(s.substr(0, eq)));
  line.value = std::string(WithoutNote(Trim(s.substr(eq + 1))));
  return line;
}

// Has three outcomes: true with *text filled, false with *missing set, or false with a reason in
// *why. Callers must tell the last two apart, since a missing file is no error to them.
bool ReadText(const std::string& path, std::string* text, bool* missing, std::string* why) {
  std::error_code ec;
  fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    *missing = true;
    return false;
  }
  if (!fs::is_regular_file(status)) {
    *why = "it is not a file";
    return false;
  }
  if (fs::file_size(path, ec) > kLargestFile) {
    *why = "it is larger than " + std::to_string(kLargestFile / 1024) + " KiB, far more than settings need";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *why = std::strerror(errno);
    return false;
  }
  std::stringstream ss;
  // An empty file sets the failbit of ss, which is harmless: str() is still empty and the read
  // succeeds.
  ss << in.rdbuf();
  *text = ss.str();
  return true;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A newline at the end of the text adds no empty last line, so reading and writing back through
  // WriteLines does not make the file grow.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A new user file: a note on what the file is, then every setting as a note at its default, which a
// change from the corner turns into a real line.
std::vector<std::string> NewUserFile(const GrownUpSettings::Files& files) {
  std::vector<std::string> lines = {
      "# Bibo's settings for grown-ups. Bibo reads this file when it starts and writes the changes made",
      "# in its grown-ups' corner here. Write one setting a line as  name = value ; '#' starts a note.",
  };
  if (!files.system.empty())
    lines.push_back("# System-wide defaults and locks: " + files.system.front() + " ([locked] fixes a setting).");
  for (const SettingInfo& s : kSettings) {
    lines.push_back("");
    lines.push_back("# " + std::string(s.help));
    lines.push_back("# " + std::string(s.name) + " = " + FormatSetting(s.setting, s.byDefault));
  }
  return lines;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines, std::string* why) {
  std::error_code ec;
  fs::path target(path);
  // A failure here is not returned at once; if the open below then fails, ec supplies the reason.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Written beside the file and renamed over it: a crash or a full disk never leaves half a file.
  std::string temporary = path + ".new-" + std::to_string(::getpid());
  {
    // The enclosing block closes the stream before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
    // Pushes the buffered bytes out now, so that a full disk shows in the stream's state before
    // the old file is replaced.
    out.flush();
    if (!out) {
      *why = ec ? ec.message() : std::strerror(errno);
      out.close();
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    *why = ec.message();
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

const std::array<SettingInfo, 10>& AllSettings() { return kSettings; }

const SettingInfo& InfoOf(Setting setting) { return kSettings[static_cast<size_t>(setting)]; }

std::string FormatSetting(Setting setting, int value) {
  if (InfoOf(setting).kind == Kind::Switch) return value ? "on" : "off";
  return std::to_string(value);
}

// Writes *value only on success, so the caller's number survives a refused text.
bool ParseSetting(Setting setting, std::string_view text, int* value, std::string* why) {
  const SettingInfo& info = InfoOf(setting);
  std::string v = Lower(Trim(text));
  if (info.kind == Kind::Switch) {
    for (const char* on : {"on", "yes", "true", "1"})
      if (v == on) return *value = 1, true;
    for (const char* off : {"off", "no", "false", "0"})
      if (v == off) return *value = 0, true;
    *why = std::string(info.name) + " is on or off, not '" + std::string(Trim(text)) + "'";
    return false;
  }
  const int most = info.kind == Kind::Percent ? 100 : kMostMinutes;
  std::string digits = v;
  // One '%' directly after the digits is accepted: "80%" gives 80, but "80 %" leaves a blank
  // behind and is refused.
  if (info.kind == Kind::Percent && digits.ends_with('%')) digits.pop_back();
  int n = -1;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The end check refuses trailing text, such as "90min", where parsing stops after 90. Empty and
  // overflowing numbers are caught through ec, and "-5" by the range test.
  if (ec != std::errc() || end != digits.data() + digits.size() || n < 0 || n > most) {
    *why = std::string(info.name) + " is a whole number from 0 to " + std::to_string(most) +
           (info.kind == Kind::Minutes ? " (minutes)" : "") + ", not '" + std::string(Trim(text)) + "'";
    return false;
  }
  *value = n;
  return true;
}

GrownUpSettings::GrownUpSettings() {
  for (const SettingInfo& s : kSettings) values_[Index(s.setting)] = s.byDefault;
}

// Applies only the lines of the `wanted` section, so Load passes over each system file twice, once
// for defaults and once for locks. `seen`, when given, records which settings the file itself
// holds.
bool GrownUpSettings::ReadFile(const std::string& path, Section wanted, bool isUser, std::array<bool, 10>* seen) {
  std::string text, why;
  bool missing = false;
  if (!ReadText(path, &text, &missing, &why)) {
    // A missing file counts as sound, which lets Save create the user file later.
    if (missing) return true;
    eng::LogWarning("SETTINGS: " + path + " is not read: " + why);
    return false;
  }
  bool sound = true;
  // Lines before the first section header count as defaults.
  Section section = Section::Defaults;
  std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string where = "SETTINGS: " + path + " line " + std::to_string(i + 1) + ": ";
    Line line = ReadLine(lines[i]);
    switch (line.what) {
      case Line::What::Blank:
        break;
      case Line::What::Bad:
        eng::LogWarning(where + line.error + "; the line is skipped");
        // This applies in whichever section the line stands, so a malformed line under an ignored
        // header also stops the user file from being written.
        sound = false;
        break;
      case Line::What::Section:
        if (line.section == "defaults") {
          section = Section::Defaults;
        } else if (line.section == "locked" && !isUser) {
          section = Section::Locked;
        } else {
          section = Section::Ignored;
          // Reported in the defaults pass only; otherwise the second pass over a system file would
          // log the same header again.
          if (wanted == Section::Defaults)
            eng::LogWarning(where + (line.section == "locked"
                                         ? std::string("locks are read only from the system settings (") +
                                               "XDG_CONFIG_DIRS, e.g. /etc/xdg/bibo/settings.ini)"
                                         : "there is no section [" + line.section + "] ([defaults] or [locked])") +
                            "; its lines are skipped");
        }
        break;
      case Line::What::Setting: {
        if (section != wanted) break;
        const SettingInfo* info = SettingNamed(line.name);
        int value = 0;
        if (!info) {
          why = "there is no setting '" + line.name + "' (the settings are " + Names() + ")";
        } else if (ParseSetting(info->setting, line.value, &value, &why)) {
          // A later line for the same setting overrides an earlier one.
          values_[Index(info->setting)] = value;
          if (seen) (*seen)[Index(info->setting)] = true;
          if (section == Section::Locked) locked_[Index(info->setting)] = true;
          break;
        }
        // The value that stays is whatever an earlier file or line gave, which need not be the
        // built-in default.
        eng::LogWarning(where + why + "; " + (info ? std::string(info->name) + " stays " +
                                                         FormatSetting(info->setting, values_[Index(info->setting)])
                                                   : std::string("the line is skipped")));
        sound = false;
        break;
      }
    }
  }
  return sound;
}

// Resets all values and flags first, so nothing from an earlier Load or Override lingers;
// listeners are not called. With music-volume at 60 in a system default, 80 in the user file and
// 40 under [locked], the result is 40.
void GrownUpSettings::Load(const Files& files) {
  files_ = files;
  for (const SettingInfo& s : kSettings) values_[Index(s.setting)] = s.byDefault;
  locked_ = {};
  inUserFile_ = {};
  userFileSound_ = true;
  notice_.clear();
  // Defaults: the least important system folder first, so a more important one overrides it.
  for (auto it = files.system.rbegin(); it != files.system.rend(); ++it) ReadFile(*it, Section::Defaults, false, nullptr);
  if (!files.user.empty()) {
    // Only this result is kept, because the user file is the only one that Save writes.
    userFileSound_ = ReadFile(files.user, Section::Defaults, true, &inUserFile_);
    if (!userFileSound_)
      notice_ = TrFormat("{1} has a line Bibo cannot read (see the log); changes made here are not saved until it is fixed",
                         {files.user});
  }
  // Locks last: what an administrator fixes, nothing else changes.
  for (auto it = files.system.rbegin(); it != files.system.rend(); ++it) ReadFile(*it, Section::Locked, false, nullptr);
  if (files.user.empty()) notice_ = Tr("no settings file: changes made here last until Bibo closes");
}

// Has to run after Load, which finds out what the user file and the locks already hold.
void GrownUpSettings::CarryOver(eng::SettingsStore& store) {
  if (store.GetInt(keys::kGrownUpsMoved) == 1) return;
  bool any = false;
  std::vector<Setting> moved;
  for (const eng::SettingsStore::Entry& e : store.Entries()) {
    int value;
    Setting setting;
    if (e.key == keys::kParentalGate) {
      setting = Setting::ParentalGate;
      value = e.intValue == 1;
    } else if (e.key == keys::kAdvertsOff) {
      setting = Setting::Adverts;
      // The old key has the opposite sense: a stored 1 turns adverts off, and any other number
      // leaves them on.
      value = e.intValue != 1;
    } else if (e.key == keys::kMusicDown || e.key == keys::kSoundsDown) {
      // Stored as how far each was turned down: 0 full, 1 silent.
      setting = e.key == keys::kMusicDown ? Setting::MusicVolume : Setting::SoundsVolume;
      // NaN and infinity count as not turned down; clamp alone would let a NaN through to lround.
      float down = std::isfinite(e.floatValue) ? std::clamp(e.floatValue, 0.0f, 1.0f) : 0.0f;
      // Rounds instead of cutting off: 0.8 turned down comes out just under 20 in float, which a
      // plain cast would make 19.
      value = static_cast<int>(std::lround((1 - down) * 100));
    } else {
      continue;
    }
    // Set even if the value is skipped next, so a store whose old values all give way is still
    // marked as moved.
    any = true;
    if (inUserFile_[Index(setting)] || Locked(setting)) continue;
    values_[Index(setting)] = value;
    moved.push_back(setting);
  }
  if (!any) return;
  bool saved = true;
  // The &= does not short-circuit, so each setting gets its own attempt even after one has failed.
  for (Setting s : moved) saved &= Save(s);
  // The mark is set only when all saves succeeded; otherwise the old keys are taken up again at
  // the next run.
  if (saved && !files_.user.empty()) {
    store.SetInt(keys::kGrownUpsMoved, 1);
    eng::LogInfo("SETTINGS: the grown-ups' settings kept with the progress now live in " + files_.user);
  }
  // Listeners run last, when all the moved values are in place, and also when saving failed.
  for (Setting s : moved) Changed(s);
}

void GrownUpSettings::Override(Setting setting, int value, std::string_view source) {
  if (Locked(setting)) {
    // An option asking for the value that is locked in anyway is no conflict and passes silently.
    if (value != Get(setting))
      eng::LogWarning("SETTINGS: " + std::string(source) + " is ignored: " + std::string(InfoOf(setting).name) +
                      " is locked at " + FormatSetting(setting, Get(setting)) + " by the system settings");
    return;
  }
  values_[Index(setting)] = value;
  Changed(setting);
}

bool GrownUpSettings::Set(Setting setting, int value) {
  if (Locked(setting)) return false;
  // Returning here spares a rewrite of the file and a round of listeners when nothing changes.
  if (value == Get(setting)) return true;
  values_[Index(setting)] = value;
  // The result is dropped on purpose of the contract: true from Set means the value is in force,
  // not that it reached the disk.
  Save(setting);
  Changed(setting);
  return true;
}

// Reads the user file afresh for each save, so lines edited by hand since Load are kept and only
// this setting's line changes. Gives up before touching the disk when there is no user file or
// Load found a line it could not read.
bool GrownUpSettings::Save(Setting setting) {
  if (files_.user.empty() || !userFileSound_) return false;
  std::string text, why;
  bool missing = false;
  std::vector<std::string> lines;
  if (ReadText(files_.user, &text, &missing, &why)) {
    lines = SplitLines(text);
  } else if (missing) {
    lines = NewUserFile(files_);
  } else {
    eng::LogWarning("SETTINGS: " + files_.user + " cannot be read again to save a change: " + why);
    return false;
  }
  // The setting's own line is rewritten in place (its note kept); else the note that shows its
  // default; else a new line at the end of the top, before any section the user file does not use.
  const SettingInfo& info = InfoOf(setting);
  std::string written = std::string(info.name) + " = " + FormatSetting(setting, Get(setting));
  // `own` and `note` are line indexes, -1 for none; `end` is where a new line would go, at first
  // after the last line.
  int own = -1, note = -1, end = static_cast<int>(lines.size());
  bool top = true;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    Line line = ReadLine(lines[i]);
    if (line.what == Line::What::Section) {
      top = line.section == "defaults";
      // Only the first foreign header moves `end`. With "mute = on" at 0 and "[other]" at 1, a new
      // line goes in at 1, still among the defaults.
      if (!top && end == static_cast<int>(lines.size())) end = i;
      continue;
    }
    if (!top) continue;
    // The last match wins, as it does in ReadFile, so the line rewritten is the one that takes
    // effect at the next start.
    if (line.what == Line::What::Setting && SettingNamed(line.name) == &info) own = i;
    std::string_view t = Trim(lines[i]);
    if (line.what == Line::What::Blank && t.starts_with('#')) {
      // Parses the note without its '#' as if it were live, so "# mute = off" is recognised as the
      // place for mute.
      Line inside = ReadLine(Trim(t.substr(1)));
      if (inside.what == Line::What::Setting && SettingNamed(inside.name) == &info) note = i;
    }
  }
  if (own >= 0) {
    std::string_view old = lines[own];
    size_t hash = std::string_view::npos;
    // Searches the raw line so that the note is copied as it stands: "mute = off # night" becomes
    // "mute = on  # night".
    for (size_t i = 1; i < old.size(); ++i)
      if (old[i] == '#' && (old[i - 1] == ' ' || old[i - 1] == '\t') && old.find('=') < i) {
        hash = i;
        break;
      }
    // The right side is built in full before the assignment replaces the string that `old` points
    // into.
    lines[own] = written + (hash == std::string_view::npos ? "" : "  " + std::string(old.substr(hash)));
  } else if (note >= 0) {
    lines[note] = written;
  } else {
    lines.insert(lines.begin() + end, written);
  }
  if (!WriteLines(files_.user, lines, &why)) {
    eng::LogWarning("SETTINGS: cannot write " + files_.user + ": " + why + "; the change lasts until Bibo closes");
    notice_ = Tr("the settings file cannot be written; changes made here last until Bibo closes");
    return false;
  }
  // From now on CarryOver leaves this setting alone.
  inUserFile_[Index(setting)] = true;
  return true;
}

void GrownUpSettings::Changed(Setting setting) {
  // A listener may add or remove listeners: run a copy.
  auto listeners = listeners_;
  // A listener removed during the round is still called in it, so what it captures must live until
  // the round ends; one added is first called at the next change.
  for (auto& [id, listener] : listeners) listener(setting);
}

int GrownUpSettings::AddListener(Listener listener) {
  listeners_.push_back({nextListener_, std::move(listener)});
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
  return nextListener_++;
}

void GrownUpSettings::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

GrownUpSettings& GrownUpSettings::Current() {
  static GrownUpSettings defaults;
  // The fallback set has loaded no files, so a Set on it takes effect but is not saved. It shares
  // neither values nor listeners with an installed set.
  return installed ? *installed : defaults;
}

void GrownUpSettings::Install(GrownUpSettings* settings) { installed = settings; }

}  // namespace bibo
