// SPDX-License-Identifier: MIT
#pragma once
// Script lines and scene-dump readers shared by the touch-toy tests.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace bibo_test {

/// A touch that begins at (x, y) and ends one frame later (30 fps).
inline std::vector<std::string> Tap(double t, double x, double y) {
  auto line = [&](double at, const char* phase) {
    return At(at, "\"do\": \"touch\", \"phase\": \"" + std::string(phase) + "\", \"x\": " + std::to_string(x) +
                      ", \"y\": " + std::to_string(y));
  };
  return {line(t, "began"), line(t + 1 / 30.0, "ended")};
}

/// A left-button click at (x, y), released one frame later.
inline std::vector<std::string> MouseClick(double t, double x, double y) {
  auto line = [&](double at, const char* button) {
    return At(at, "\"do\": \"mouse\", \"button\": \"" + std::string(button) + "\", \"x\": " + std::to_string(x) +
                      ", \"y\": " + std::to_string(y));
  };
  return {line(t, "down"), line(t + 1 / 30.0, "up")};
}

inline void Append(std::vector<std::string>& script, const std::vector<std::string>& more) {
  script.insert(script.end(), more.begin(), more.end());
}

/// Dumped objects with this tag (or, when `byName`, this name).
inline std::vector<nlohmann::json> Dumped(const RunResult& r, const std::string& value, bool byName = false) {
  std::vector<nlohmann::json> out;
  for (auto& o : r.scene)
    if (o.value(byName ? "name" : "tag", "") == value) out.push_back(o);
  return out;
}

/// Design px of a world point on the 1920x1080 screen (camera at the origin, 108 px per unit).
inline int PixelX(double x) { return static_cast<int>(960 + x * 108); }
inline int PixelY(double y) { return static_cast<int>(540 + y * 108); }

}  // namespace bibo_test

namespace bibo_test {

/// Runs a scene of the app's own data for `frames` frames with a script; expects a clean exit.
inline RunResult RunScene(const std::string& scene, long frames, const std::vector<std::string>& script,
                          std::vector<std::string> extra = {}) {
  RunOptions o;
  o.scene = scene;
  o.frames = frames;
  o.script = script;
  o.extra = std::move(extra);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

}  // namespace bibo_test
