// SPDX-License-Identifier: MIT
#pragma once
// Script lines and a runner for tests that play the app's own stage scene.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings_store.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace bibo_test {

/// Writes a store file at `path` holding `values`, as an earlier run would have left it.
inline std::string SeedStore(const std::string& path, const std::vector<std::pair<std::string, int>>& values) {
  eng::SettingsStore store;
  EXPECT_TRUE(store.Open(path));
  for (auto& [key, value] : values) store.SetInt(key, value);
  EXPECT_TRUE(store.Flush());
  store.Close();
  return path;
}

/// Runs the stage scene "Game" for `seconds` with the script; `store` names a store file to keep.
inline RunResult RunStage(std::vector<std::string> script, double seconds, std::string store = "",
                          std::string mic = "silence", std::vector<std::string> extra = {}) {
  RunOptions o;
  o.scene = "Game";
  o.seconds = seconds;
  o.script = std::move(script);
  o.store = std::move(store);
  o.mic = std::move(mic);
  o.extra = std::move(extra);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

}  // namespace bibo_test
