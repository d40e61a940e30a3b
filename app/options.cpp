// SPDX-License-Identifier: MIT
#include "options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "core/grown_up_settings.h"

namespace bibo {

namespace {

// Turns the command line into an Options and builds the help text from the same table. Each row of
// kOptions joins a name and a value placeholder to a function that checks the value's text and
// stores it. ParseOptions finds the row for each argument, works out the value and calls the row's
// apply; rules that involve several options wait until all have been read. UsageText walks the
// same rows, then the settings from AllSettings. The number helpers accept a text only when all of
// it is used up.
template <class T>
bool ParseNumber(const std::string& text, T* out) {
  const char* end = text.data() + text.size();
  // from_chars skips no spaces, takes no plus sign, and reports an overflow as an error. "30x"
  // converts but leaves p at the x, so the comparison with end refuses it.
  auto [p, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && p == end;
}

// Seconds as a finite number >= 0; false when the text is not one.
bool ParseSeconds(const std::string& text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  // Empty text would otherwise read as 0 with end at the terminator. strtod also takes "inf" and
  // "nan": isfinite refuses the first, along with overflows such as 1e999, and a NaN already fails
  // the >= 0 test.
  return !text.empty() && *end == '\0' && *out >= 0 && std::isfinite(*out);
}

// Every option, in the order --help lists them: the parser and the help text both read this table, so a
// new option is documented where it is added.
const std::vector<OptionRow> kOptions = {
    {"--help", "", "print this help and exit", [](Options& o, const std::string& v, std::string*) {
       // A bare switch arrives with an empty value, and ParseOptions lets through only "on" or
       // "off" besides, so everything but "off" means on. The other switches work the same way.
       o.help = v != "off";
       return true;
     }},
    {"--version", "", "print the version and exit", [](Options& o, const std::string& v, std::string*) {
       o.version = v != "off";
       return true;
     }},
    {"--headless", "", "run without a window or audio device, at a fixed frame step",
     [](Options& o, const std::string& v, std::string*) {
       o.headless = v != "off";
       return true;
     }},
    {"--data", "DIR", "data folder (build.json, scenes/, templates/, assets/)",
     [](Options& o, const std::string& v, std::string*) {
       o.dataDir = v;
       return true;
     }},
    {"--scene", "NAME", "first scene (default: the first of data/build.json)",
     [](Options& o, const std::string& v, std::string*) {
       o.scene = v;
       return true;
     }},
    {"--frames", "N", "run N frames (a window then closes)", [](Options& o, const std::string& v, std::string* error) {
       long n;
       // n has no value until ParseNumber succeeds, so the range test must stay behind the ||.
       // Zero frames is accepted.
       if (!ParseNumber(v, &n) || n < 0) {
         *error = "--frames takes a whole number of frames >= 0, not '" + v + "'";
         return false;
       }
       o.frames = n;
       return true;
     }},
    {"--seconds", "S", "headless: run S x fps frames", [](Options& o, const std::string& v, std::string* error) {
       double s;
       if (!ParseSeconds(v, &s)) {
         *error = "--seconds takes a finite number of seconds >= 0, not '" + v + "'";
         return false;
       }
       o.seconds = s;
       return true;
     }},
    {"--fps", "N", "frame rate (default 30)", [](Options& o, const std::string& v, std::string* error) {
       if (!ParseNumber(v, &o.fps) || o.fps < 1 || o.fps > 1000) {
         *error = "--fps takes a frame rate from 1 to 1000, not '" + v + "'";
         return false;
       }
       return true;
     }},
    {"--seed", "N", "random seed (headless default 1; the desktop app picks one per launch)",
     [](Options& o, const std::string& v, std::string* error) {
       uint32_t seed;
       // The type sets the range: for a uint32_t, from_chars refuses both -1 and 4294967296.
       if (!ParseNumber(v, &seed)) {
         *error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
         return false;
       }
       o.seed = seed;
       return true;
     }},
    {"--input", "FILE", "headless: timed input events, one JSON object per line",
     [](Options& o, const std::string& v, std::string*) {
       o.input = v;
       return true;
     }},
    {"--mic", "none|silence|FILE.wav", "what the default microphone hears (default silence when headless)",
     [](Options& o, const std::string& v, std::string* error) {
       o.mic = v;
       // Tells "--mic silence" apart from the default, which is the same word; ParseOptions needs
       // that for the desktop app.
       o.micGiven = true;
       // Only the form is checked; whether the file exists is not asked here.
       if (v != "none" && v != "silence" && !v.ends_with(".wav")) {
         *error = "--mic takes none, silence or a .wav file, not '" + v + "'";
         return false;
       }
       return true;
     }},
    {"--store", "FILE", "settings store file (default: the user's progress folder; headless: memory only)",
     [](Options& o, const std::string& v, std::string*) {
       o.store = v;
       return true;
     }},
    {"--log", "FILE", "write every engine log line as info<TAB>text or warning<TAB>text",
     [](Options& o, const std::string& v, std::string*) {
       o.log = v;
       return true;
     }},
    {"--trace", "FILE", "headless: write platform events as JSON lines",
     [](Options& o, const std::string& v, std::string*) {
       o.trace = v;
       return true;
     }},
    {"--dump-store", "FILE", "write all stored keys and values at exit as one JSON object",
     [](Options& o, const std::string& v, std::string*) {
       o.dumpStore = v;
       return true;
     }},
    {"--dump-scene", "FILE", "write the objects at exit as a JSON array",
     [](Options& o, const std::string& v, std::string*) {
       o.dumpScene = v;
       return true;
     }},
    {"--audio-out", "FILE.wav", "headless: write what the speakers would play",
     [](Options& o, const std::string& v, std::string*) {
       o.audioOut = v;
       return true;
     }},
    {"--cache", "DIR", "headless: the app's cache folder (default: a fresh one in the temporary folder)",
     [](Options& o, const std::string& v, std::string*) {
       o.cache = v;
       return true;
     }},
    {"--screenshot", "AT:FILE.png", "headless: write what the screen shows at game time AT (repeatable)",
     [](Options& o, const std::string& v, std::string* error) {
       // Split at the first colon, so the file name may hold more: "2.5:a:b.png" gives 2.5 and
       // "a:b.png". Without a colon both parts are empty and the check below refuses them.
       size_t colon = v.find(':');
       Screenshot s;
       std::string at = colon == std::string::npos ? "" : v.substr(0, colon);
       s.file = colon == std::string::npos ? "" : v.substr(colon + 1);
       if (!ParseSeconds(at, &s.at) || s.file.empty()) {
         *error = "--screenshot takes AT:FILE.png with AT in game seconds, not '" + v + "'";
         return false;
       }
       // Added to a list, where other options given twice keep only the last value.
       o.screenshots.push_back(s);
       return true;
     }},
    {"--ads", "fill|nofill|fail:MESSAGE|off",
     "headless: every advert request fills, finds none, fails with MESSAGE, or adverts are turned off",
     [](Options& o, const std::string& v, std::string* error) {
       o.ads = v;
       // "fail:" is 5 characters long, so a size above 5 means there is a message after it.
       if (v != "fill" && v != "nofill" && v != "off" && !(v.starts_with("fail:") && v.size() > 5)) {
         *error = "--ads takes fill, nofill, fail:MESSAGE or off, not '" + v + "'";
         return false;
       }
       return true;
     }},
    {"--ad-latency", "S", "headless: seconds from an advert request to its result (default: data/ads.json)",
     [](Options& o, const std::string& v, std::string* error) {
       double s;
       // ParseSeconds has already refused negative and infinite values, so only the upper limit is
       // left to test.
       if (!ParseSeconds(v, &s) || s > 60) {
         *error = "--ad-latency takes seconds from 0 to 60, not '" + v + "'";
         return false;
       }
       o.adLatency = s;
       return true;
     }},
    {"--max-objects", "N", "most objects alive at once (default 20000); copies past it are refused",
     [](Options& o, const std::string& v, std::string* error) {
       size_t n;
       if (!ParseNumber(v, &n) || n < 1 || n > 10000000) {
         *error = "--max-objects takes a whole number from 1 to 10000000, not '" + v + "'";
         return false;
       }
       o.maxObjects = n;
       return true;
     }},
    {"--today", "YYYY-MM-DD", "headless: the calendar day the run takes as today (the daily play-time count)",
     [](Options& o, const std::string& v, std::string* error) {
       int y = 0, m = 0, d = 0;
       // The length is tested first, which keeps the indexes and the substr calls inside the
       // string. ParseNumber would accept a minus sign, but a negative part then fails the range
       // test.
       bool read = v.size() == 10 && v[4] == '-' && v[7] == '-' && ParseNumber(v.substr(0, 4), &y) &&
                   ParseNumber(v.substr(5, 2), &m) && ParseNumber(v.substr(8, 2), &d);
       if (!read || y < 1970 || m < 1 || m > 12 || d < 1 || d > 31) {
         *error = "--today takes a date written YYYY-MM-DD, not '" + v + "'";
         return false;
       }
       // Packed as decimal digits: month 3 and day 9 add 309 to the year times 10000. With years
       // from 1970 the result is never 0, which leaves 0 free to mean "not given".
       o.today = y * 10000 + m * 100 + d;
       return true;
     }},
    {"--config", "FILE", "the grown-ups' settings file (default: $XDG_CONFIG_HOME/bibo/settings.ini; see below)",
     [](Options& o, const std::string& v, std::string*) {
       o.config = v;
       return true;
     }},
    {"--fullscreen", "", "start with the window filling the screen", [](Options& o, const std::string& v, std::string*) {
       o.fullscreen = v != "off";
       return true;
     }},
    {"--kiosk", "", "fullscreen, and the close button and Escape ask the grown-ups' question first",
     [](Options& o, const std::string& v, std::string*) {
       // Sets only its own flag: o.fullscreen does not change, so kiosk mode has to be looked up
       // separately.
       o.kiosk = v != "off";
       return true;
     }},
    {"--mute", "", "play without any sound", [](Options& o, const std::string& v, std::string*) {
       o.mute = v != "off";
       return true;
     }},
    {"--no-mic", "", "record nothing: the stage hides its microphone buttons and says so",
     [](Options& o, const std::string& v, std::string*) {
       o.noMic = v != "off";
       return true;
     }},
};

// Help lines are wrapped to fit a terminal of 100 columns.
constexpr size_t kHelpColumn = 24, kHelpWidth = 100;

}  // namespace

// The table is built during static initialization, so another file's static initializers must not
// call this: they might run first.
const std::vector<OptionRow>& OptionTable() { return kOptions; }

namespace {

// One entry of the help: `head` from the line's start, `help` in its column, wrapped to the width.
std::string HelpEntry(std::string head, std::string_view help) {
  // The help starts in its column, or on the next line when the head itself is too wide.
  if (head.size() + 1 < kHelpColumn)
    head.resize(kHelpColumn, ' ');
  else
    head.append("\n").append(kHelpColumn, ' ');
  // Either way the text now ends at the help column. A head of 22 characters is padded with two
  // spaces, and one of 23 has the help start on the next line.
  std::string text = head;
  const size_t width = kHelpWidth - kHelpColumn;
  while (help.size() > width) {
    // The width is 76, and the search starts at index 76 rather than 75: a space found there is
    // not printed, so the line before it may fill all 76 characters.
    size_t cut = help.rfind(' ', width);
    if (cut == std::string_view::npos) cut = width;
    text.append(help.substr(0, cut)).append("\n").append(kHelpColumn, ' ');
    help.remove_prefix(std::min(help.size(), cut + 1));
  }
  return text.append(help).append("\n");
}

}  // namespace

std::string UsageText() {
  std::string text = "usage: bibo [options]\n";
  for (const OptionRow& option : kOptions) {
    std::string head = "  ";
    head += option.name;
    // An empty placeholder marks a switch. "  --data DIR" makes a head of 12 characters.
    if (*option.value) head.append(" ").append(option.value);
    text += HelpEntry(head, option.help);
  }
  text += "Options that take a value may also be written --name=VALUE, switches --name=on or --name=off.\n"
          "\nThe grown-ups' settings, one \"name = value\" a line, in $XDG_CONFIG_HOME/bibo/settings.ini (or\n"
          "~/.config/bibo/settings.ini), which the grown-ups' corner writes; system-wide defaults, and under a\n"
          "line [locked] the settings nobody can change in the app, in bibo/settings.ini of $XDG_CONFIG_DIRS\n"
          "(default /etc/xdg):\n";
  for (const SettingInfo& s : AllSettings()) {
    // Any kind that is neither Switch nor Percent is shown as MINUTES, so a new kind needs its own
    // case here.
    std::string values = s.kind == SettingInfo::Kind::Switch    ? "on|off"
                         : s.kind == SettingInfo::Kind::Percent ? "0-100"
                                                                : "MINUTES";
    text += HelpEntry("    " + std::string(s.name) + " = " + values,
                      std::string(s.help) + " (default " + FormatSetting(s.setting, s.byDefault) + ")");
  }
  return text;
}

// Applies options from left to right as it reads them, so after a failure *o holds those that came
// before the bad one.
bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h") arg = "--help";
    // --name=value is --name value; a switch takes =on or =off.
    std::optional<std::string> attached;
    // Only the first = splits: "--log=a=b" names the file "a=b". The optional keeps "--scene=", an
    // empty value, apart from "--scene" with none attached.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      attached = arg.substr(eq + 1);
      // Must follow the substr above, since it cuts the value off arg.
      arg.resize(eq);
    }
    const OptionRow* option = nullptr;
    for (const OptionRow& s : kOptions)
      if (arg == s.name) option = &s;
    // Names must match in full. A bare word ends up here too, as there are no positional
    // arguments.
    if (!option) {
      *error = "unknown option '" + arg + "' (see --help)";
      return false;
    }
    std::string value;
    // A switch never takes the next argument as its value: "--mute off" sets mute and then fails
    // on "off" as an unknown option.
    if (!*option->value && attached) {
      if (*attached != "on" && *attached != "off") {
        *error = arg + " takes no value, or =on or =off; not '" + *attached + "'";
        return false;
      }
      value = *attached;
    } else if (attached) {
      value = *attached;
    } else if (*option->value) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value (see --help)";
        return false;
      }
      // The next argument is taken whatever it looks like, so "--frames -1" gets as far as that
      // row's own range check. Moving i keeps it from being read again as an option.
      value = argv[++i];
    }
    if (!option->apply(*o, value, error)) return false;
  }
  // Comes before the rules below, so "--headless --help" does not ask for --frames. A bad option
  // anywhere on the line has failed by now, even beside --help.
  if (o->help || o->version) return true;
  // Tests whether the optionals are set, not their numbers: "--frames 0" counts as given.
  if (o->headless && !o->frames && !o->seconds) {
    *error = "a headless run needs --frames N or --seconds S";
    return false;
  }
  // The run counts its frames in a long: S x fps must fit.
  if (o->seconds && !(*o->seconds * o->fps < static_cast<double>(std::numeric_limits<long>::max()))) {
    *error = "--seconds " + std::to_string(*o->seconds) + " at " + std::to_string(o->fps) +
             " fps is more frames than a run can count; ask for fewer seconds";
    // The comparison is strict because the largest 64-bit long rounds up to 2^63 as a double, and
    // a product of exactly that would not fit.
    return false;
  }
  if (!o->headless) {
    // ads has no flag for having been given, so it is compared with its default.
    if (o->ads != "fill" || o->adLatency) {
      *error = "--ads and --ad-latency work only with --headless (the app reads its advert settings from ads.json)";
      return false;
    }
    // "Given" is read from the values themselves: a string that is not empty, a list with entries,
    // a day other than 0. The first match in this order is the one reported.
    const std::pair<const char*, bool> headlessOnly[] = {{"input", !o->input.empty()},
                                                         {"trace", !o->trace.empty()},
                                                         {"screenshot", !o->screenshots.empty()},
                                                         {"audio-out", !o->audioOut.empty()},
                                                         {"cache", !o->cache.empty()},
                                                         {"today", o->today != 0}};
    for (auto [name, given] : headlessOnly)
      if (given) {
        *error = std::string("--") + name + " works only with --headless";
        return false;
      }
    // The --mic row refuses the word "device", so this value can only come from here.
    if (!o->micGiven) o->mic = "device";
  }
  return true;
}

}  // namespace bibo
