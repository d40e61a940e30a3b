// SPDX-License-Identifier: MIT
#pragma once
// Command-line options of the bibo binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bibo {

struct Screenshot {
  double at = 0;  ///< game seconds
  std::string file;
};

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string scene;                 ///< first scene; empty = the first of the build list
  std::optional<long> frames;        ///< how long a run lasts (the desktop app: until closed)
  std::optional<double> seconds;
  int fps = 30;
  std::optional<uint32_t> seed;     ///< headless default 1; the desktop app draws a new one per launch
  std::string input;                 ///< script of timed input events
  std::string mic = "silence";       ///< none | silence | FILE.wav
  std::string store;                 ///< settings store file; empty: user data folder (desktop) or memory (headless)
  std::string log;
  std::string trace;
  std::string dumpStore;
  std::string dumpScene;
  std::string cache;                 ///< headless: the app's cache folder (default: a fresh temporary one)
  std::string audioOut;              ///< headless: everything the speakers would play, as a WAV file
  std::vector<Screenshot> screenshots;
  std::string ads = "fill";          ///< headless advert network: fill | nofill | fail:MESSAGE | off
  std::optional<double> adLatency;   ///< headless: seconds from an advert request to its result
  std::optional<size_t> maxObjects;  ///< ceiling of live objects (default: the engine's)
  bool micGiven = false;             ///< --mic was given (the desktop app otherwise uses the real device)
  std::string config;                ///< the grown-ups' settings file (default: the user's config folder)
  bool fullscreen = false;           ///< this run starts fullscreen
  bool kiosk = false;                ///< this run: fullscreen, and leaving asks through the parental gate
  bool mute = false;                 ///< this run is silent
  bool noMic = false;                ///< this run records nothing
  int today = 0;                     ///< headless: the day taken as today, yyyymmdd; 0: the real one
  bool help = false;
  bool version = false;
};

/// One command-line option: its name, the value it takes ("" for a switch), its one-line help, and
/// what it sets; false and *error (saying how to fix it) for a bad value.
struct OptionRow {
  const char* name;
  const char* value;
  const char* help;
  bool (*apply)(Options& options, const std::string& value, std::string* error);
};

/// Every option, in the order --help lists them.
const std::vector<OptionRow>& OptionTable();

/// Parses argv; false and *error (saying how to fix it) on a bad option.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);
/// The --help text, made from OptionTable().
std::string UsageText();

}  // namespace bibo
