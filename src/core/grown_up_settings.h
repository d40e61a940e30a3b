// SPDX-License-Identifier: MIT
#pragma once
// The grown-ups' settings (the parental gate, adverts, volumes, the microphone, the rating prompt, a
// daily play-time limit, fullscreen and kiosk mode) as a text file a parent or an administrator can read
// and edit, apart from the child's progress:
//
//   $XDG_CONFIG_HOME/bibo/settings.ini       the parent's own; the grown-ups' corner writes its changes here
//   $XDG_CONFIG_DIRS/bibo/settings.ini       system-wide (e.g. /etc/xdg/bibo/settings.ini): defaults at the
//                                            top or under [defaults], settings fixed under [locked]
//
// Each line is `name = value`; `#` starts a note. A line that cannot be read is named (file and line) in
// a warning and its setting keeps its safe default; a user file with such a line is never written.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class SettingsStore;
}

namespace bibo {

enum class Setting {
  ParentalGate,   ///< on: a grown-up question before anything leaves the app
  Adverts,        ///< off: no advert is asked for or shown
  MusicVolume,    ///< percent
  SoundsVolume,   ///< percent, every sound that is not music
  Mute,           ///< on: nothing is heard
  Microphone,     ///< off: nothing is recorded; the stage says so
  RatingPrompt,   ///< off: the rating dialog never shows
  PlayTimeLimit,  ///< minutes of play a day; 0 = no limit
  Fullscreen,     ///< on: the window starts fullscreen
  Kiosk,          ///< on: fullscreen, and leaving asks through the gate
};

struct SettingInfo {
  enum class Kind { Switch, Percent, Minutes };
  Setting setting;
  std::string_view name;  ///< in the file
  Kind kind;
  int byDefault;          ///< a switch: 1 on, 0 off
  std::string_view help;  ///< one line: what it does
};

inline constexpr int kMostMinutes = 24 * 60;

/// Every setting, in the order the file and --help list them.
const std::array<SettingInfo, 10>& AllSettings();
const SettingInfo& InfoOf(Setting setting);
/// The setting of that name (case and '_' for '-' do not matter), or nullptr.
const SettingInfo* SettingNamed(std::string_view name);
/// The value as the file writes it: on/off, a percentage or minutes.
std::string FormatSetting(Setting setting, int value);
/// Reads a value as the file and the command line write it; false and *why when it cannot be read.
bool ParseSetting(Setting setting, std::string_view text, int* value, std::string* why);

class GrownUpSettings {
 public:
  struct Files {
    std::string user;                 ///< read and written; "" = nothing is saved
    std::vector<std::string> system;  ///< read only, the most important first (as XDG_CONFIG_DIRS)
  };

  /// Every setting at its default; nothing read or saved.
  GrownUpSettings();

  /// Reads the system files' defaults (the least important first), then the user file, then the system
  /// locks, which no other source can change.
  void Load(const Files& files);
  /// The grown-ups' switches that older versions kept in the progress store are moved into the user
  /// file, once; a value the file already holds stays.
  void CarryOver(eng::SettingsStore& store);
  /// For this run only (a command-line option): not saved. A locked setting keeps its value, with a
  /// warning naming `source`.
  void Override(Setting setting, int value, std::string_view source);

  int Get(Setting setting) const { return values_[Index(setting)]; }
  bool On(Setting setting) const { return Get(setting) != 0; }
  /// Fixed by the system settings: the corner shows it locked and cannot change it.
  bool Locked(Setting setting) const { return locked_[Index(setting)]; }
  /// A change from the corner: takes effect at once and is written to the user file. False, and
  /// nothing changes, when the setting is locked.
  bool Set(Setting setting, int value);
  /// Why changes are not saved, in plain words ("" when they are).
  const std::string& notice() const { return notice_; }
  const Files& files() const { return files_; }

  /// Called after every change, with the setting that changed.
  using Listener = std::function<void(Setting)>;
  int AddListener(Listener listener);
  void RemoveListener(int id);

  /// The settings the app runs with: those installed by the app, else a set at the defaults.
  static GrownUpSettings& Current();
  /// Makes `settings` the current ones (nullptr: back to the defaults); the caller keeps it alive.
  static void Install(GrownUpSettings* settings);

 private:
  static size_t Index(Setting s) { return static_cast<size_t>(s); }
  enum class Section { Defaults, Locked, Ignored };
  /// Reads one file's lines of `wanted`; false when a line could not be read (each is warned about).
  bool ReadFile(const std::string& path, Section wanted, bool isUser, std::array<bool, 10>* seen);
  bool Save(Setting setting);
  void Changed(Setting setting);

  std::array<int, 10> values_{};
  std::array<bool, 10> locked_{};
  std::array<bool, 10> inUserFile_{};
  Files files_;
  bool userFileSound_ = true;  // every line of the user file could be read: it may be written
  std::string notice_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
};

/// A set of settings installed as the current ones for as long as it lives.
struct InstalledGrownUpSettings {
  InstalledGrownUpSettings() { GrownUpSettings::Install(&settings); }
  ~InstalledGrownUpSettings() { GrownUpSettings::Install(nullptr); }
  InstalledGrownUpSettings(const InstalledGrownUpSettings&) = delete;
  InstalledGrownUpSettings& operator=(const InstalledGrownUpSettings&) = delete;
  GrownUpSettings settings;
};

}  // namespace bibo
