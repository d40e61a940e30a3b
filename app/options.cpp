/*
 * Turns argv into an Options, or into one message telling the user what to change. ParseOptions
 * walks the arguments once; each branch fetches its value through a shared local helper, checks it
 * and stores it, and the first bad one ends the parse. Rules that join several options wait until
 * the loop is done, so --seconds 10 --fps 60 and --fps 60 --seconds 10 are judged alike. The last
 * step sets the desktop's own microphone default.
 */
#include "options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace bibo {

namespace {

// Succeeds only when the whole text is one number that fits T. For an int, 30 passes, 30x leaves p
// short of end, and an empty text, a leading plus or space, or an overflow fails.
template <class T>
bool ParseNumber(const std::string& text, T* out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && p == end;
}

}  // namespace

// ParseOptions does not read this text, so a new option, default or limit has to be entered here
// as well.
std::string UsageText() {
  return R"(usage: bibo [options]
  --headless            run without a window or audio device, at a fixed frame step
  --data DIR            data folder (build.json, scenes/, templates/, assets/)
  --scene NAME          first scene (default: the first of data/build.json)
  --frames N            run N frames (a window then closes)
  --seconds S           headless: run S x fps frames
  --fps N               frame rate (default 30)
  --seed N              random seed (headless default 1; the desktop app picks one per launch)
  --input FILE          headless: timed input events, one JSON object per line
  --mic none|silence|FILE.wav   what the default microphone hears (default silence when headless)
  --store FILE          settings store file (default: the user's data folder; headless: memory only)
  --log FILE            write every engine log line as info<TAB>text or warning<TAB>text
  --trace FILE          headless: write platform events as JSON lines
  --dump-store FILE     write all stored keys and values at exit as one JSON object
  --dump-scene FILE     write the objects at exit as a JSON array
  --audio-out FILE.wav  headless: write what the speakers would play
  --cache DIR           headless: the app's cache folder (default: a fresh one in the temporary folder)
  --screenshot AT:FILE.png   headless: write what the screen shows at game time AT (repeatable)
  --ads fill|nofill|fail:MESSAGE|off   headless: every advert request fills, finds none, fails with
                        MESSAGE, or adverts are turned off
  --ad-latency S        headless: seconds from an advert request to its result (default: data/ads.json)
  --max-objects N       most objects alive at once (default 20000); copies past it are refused
)";
}

// Expects *o to hold its defaults, since options not given leave their fields alone. A repeated
// option overwrites the earlier value, except --screenshot, which adds to a list. After false, *o
// may be partly filled.
bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  bool micGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument whatever it looks like and moves i onto it, so the loop goes on
    // after the value. A negative number therefore reaches the option's own check: --frames -1
    // gets the message about frames.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        *error = arg + " needs a value (see --help)";
        return false;
      }
      *out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      o->headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o->help = true;
    } else if (arg == "--data") {
      if (!value(&o->dataDir)) return false;
    } else if (arg == "--scene") {
      if (!value(&o->scene)) return false;
    } else if (arg == "--frames") {
      long n;
      if (!value(&v)) return false;
      if (!ParseNumber(v, &n) || n < 0) {
        *error = "--frames takes a whole number of frames >= 0, not '" + v + "'";
        return false;
      }
      o->frames = n;
    } else if (arg == "--seconds") {
      double s;
      if (!value(&v)) return false;
      char* end = nullptr;
      s = std::strtod(v.c_str(), &end);
      // strtod leaves end at the terminator for an empty text, hence the separate test for it. !(s
      // >= 0) is true for nan as well as for negatives, and isfinite stops inf and overflows such
      // as 1e999.
      if (v.empty() || *end != '\0' || !(s >= 0) || !std::isfinite(s)) {
        *error = "--seconds takes a finite number of seconds >= 0, not '" + v + "'";
        return false;
      }
      o->seconds = s;
    } else if (arg == "--fps") {
      if (!value(&v)) return false;
      if (!ParseNumber(v, &o->fps) || o->fps < 1 || o->fps > 1000) {
        *error = "--fps takes a frame rate from 1 to 1000, not '" + v + "'";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(&v)) return false;
      uint32_t seed;
      // Unsigned parsing takes no minus sign, so -1 fails instead of wrapping round; 4294967296
      // fails as one too large.
      if (!ParseNumber(v, &seed)) {
        *error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
        return false;
      }
      o->seed = seed;
    } else if (arg == "--input") {
      if (!value(&o->input)) return false;
    } else if (arg == "--mic") {
      if (!value(&o->mic)) return false;
      micGiven = true;
      if (o->mic != "none" && o->mic != "silence" && !o->mic.ends_with(".wav")) {
        *error = "--mic takes none, silence or a .wav file, not '" + o->mic + "'";
        return false;
      }
    } else if (arg == "--store") {
      if (!value(&o->store)) return false;
    } else if (arg == "--log") {
      if (!value(&o->log)) return false;
    } else if (arg == "--trace") {
      if (!value(&o->trace)) return false;
    } else if (arg == "--dump-store") {
      if (!value(&o->dumpStore)) return false;
    } else if (arg == "--dump-scene") {
      if (!value(&o->dumpScene)) return false;
    } else if (arg == "--cache") {
      if (!value(&o->cache)) return false;
    } else if (arg == "--audio-out") {
      if (!value(&o->audioOut)) return false;
    } else if (arg == "--screenshot") {
      if (!value(&v)) return false;
      // The first colon splits, so the file name may hold more of them: 2.5:a:b.png gives 2.5 and
      // a:b.png. Without a colon both parts stay empty and are refused below.
      size_t colon = v.find(':');
      Screenshot s;
      char* end = nullptr;
      std::string at = colon == std::string::npos ? "" : v.substr(0, colon);
      s.at = std::strtod(at.c_str(), &end);
      s.file = colon == std::string::npos ? "" : v.substr(colon + 1);
      if (at.empty() || *end != '\0' || !(s.at >= 0) || s.file.empty()) {
        *error = "--screenshot takes AT:FILE.png with AT in game seconds, not '" + v + "'";
        return false;
      }
      o->screenshots.push_back(s);
    } else if (arg == "--ads") {
      if (!value(&o->ads)) return false;
      // The prefix "fail:" is 5 characters long, so a size above 5 means a message follows;
      // LoadAdSettings cuts at the same place.
      if (o->ads != "fill" && o->ads != "nofill" && o->ads != "off" && !(o->ads.starts_with("fail:") && o->ads.size() > 5)) {
        *error = "--ads takes fill, nofill, fail:MESSAGE or off, not '" + o->ads + "'";
        return false;
      }
    } else if (arg == "--max-objects") {
      if (!value(&v)) return false;
      size_t n;
      if (!ParseNumber(v, &n) || n < 1 || n > 10000000) {
        *error = "--max-objects takes a whole number from 1 to 10000000, not '" + v + "'";
        return false;
      }
      o->maxObjects = n;
    } else if (arg == "--ad-latency") {
      if (!value(&v)) return false;
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !(s >= 0 && s <= 60)) {
        *error = "--ad-latency takes seconds from 0 to 60, not '" + v + "'";
        return false;
      }
      o->adLatency = s;
    } else {
      *error = "unknown option '" + arg + "' (see --help)";
      return false;
    }
  }
  // Asks whether the options were given, not for their values: --frames 0 is enough.
  if (o->headless && !o->frames && !o->seconds) {
    *error = "a headless run needs --frames N or --seconds S";
    return false;
  }
  // The run counts its frames in a long: S x fps must fit.
  if (o->seconds && !(*o->seconds * o->fps < static_cast<double>(std::numeric_limits<long>::max()))) {
    *error = "--seconds " + std::to_string(*o->seconds) + " at " + std::to_string(o->fps) +
             " fps is more frames than a run can count; ask for fewer seconds";
    return false;
  }
  if (!o->headless) {
    if (o->ads != "fill" || o->adLatency) {
      *error = "--ads and --ad-latency work only with --headless (the app reads its advert settings from ads.json)";
      return false;
    }
    // Each name needs its own line in the test below; one added only to this list would not be
    // refused.
    for (const char* only : {"input", "trace", "screenshot", "audio-out", "cache"}) {
      bool given = (std::string(only) == "input" && !o->input.empty()) ||
                   (std::string(only) == "trace" && !o->trace.empty()) ||
                   (std::string(only) == "screenshot" && !o->screenshots.empty()) ||
                   (std::string(only) == "audio-out" && !o->audioOut.empty()) ||
                   (std::string(only) == "cache" && !o->cache.empty());
      if (given) {
        *error = std::string("--") + only + " works only with --headless";
        return false;
      }
    }
    // An explicit --mic silence looks the same as the default, hence the flag. Users cannot type
    // "device" themselves, as the check on --mic refuses it.
    if (!micGiven) o->mic = "device";
  }
  return true;
}

}  // namespace bibo
