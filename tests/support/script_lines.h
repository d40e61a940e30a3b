// SPDX-License-Identifier: MIT
#pragma once
// Lines of a headless run's input script (one JSON object a line), for tests that drive the runner.
#include <string>

namespace bibo_test {

/// The line at `t` seconds with the rest of its fields: At(1, "\"do\": \"escape\"").
inline std::string At(double t, const std::string& rest) { return "{\"at\": " + std::to_string(t) + ", " + rest + "}"; }
/// A click, press or release of the button on the object at `path`.
inline std::string Do(double t, const char* what, const std::string& path) {
  return At(t, std::string("\"do\": \"") + what + "\", \"object\": \"" + path + "\"");
}
inline std::string Click(double t, const std::string& path) { return Do(t, "click", path); }
/// The touch at world point (x, y) in a phase ("began", "moved", "ended", "cancelled").
inline std::string Touch(double t, const char* phase, double x, double y) {
  return At(t, std::string("\"do\": \"touch\", \"phase\": \"") + phase + "\", \"x\": " + std::to_string(x) +
                   ", \"y\": " + std::to_string(y));
}
/// A call of "Type.Handler" on the object at `path`, with an integer argument when `arg` >= 0.
inline std::string Call(double t, const std::string& path, const std::string& handler, int arg = -1) {
  return At(t, "\"do\": \"call\", \"object\": \"" + path + "\", \"handler\": \"" + handler + "\"" +
                   (arg >= 0 ? ", \"arg\": " + std::to_string(arg) : std::string()));
}
inline std::string Network(double t, bool online) {
  return At(t, std::string("\"do\": \"network\", \"online\": ") + (online ? "true" : "false"));
}
/// An answer to the parental gate, as the runner takes it ("right", "cancel", ...).
inline std::string Gate(double t, const std::string& answer) { return At(t, "\"do\": \"gate\", \"answer\": \"" + answer + "\""); }

}  // namespace bibo_test
