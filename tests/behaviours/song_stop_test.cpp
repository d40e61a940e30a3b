// SPDX-License-Identifier: MIT
// On the stage, choosing a song closes the list and brings the stage's buttons back; a stop button
// shows while the song plays and stops it.
#include <string>

#include <gtest/gtest.h>

#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;

TEST(SongStopTest, ChoosingClosesTheListAndTheStopButtonEndsTheSong) {
  RunOptions o;
  o.scene = "Game";
  o.seconds = 5;
  o.script = {R"({"at": 2.0, "do": "click", "object": "SongsButton"})",
              R"({"at": 2.5, "do": "click", "object": "SongsUI/Content/SongEntry[2]/Play"})",
              R"({"at": 4.0, "do": "click", "object": "StageUI/StopListSong"})"};
  auto r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto at = [&](const std::string& object, bool active) {
    for (auto& e : r.Events("active", object))
      if (e["active"] == active && e["time"].get<double>() > 1.9) return e["time"].get<double>();
    return -1.0;
  };
  EXPECT_DOUBLE_EQ(at("SongsUI", false), 2.5) << "the list closes on choosing";
  EXPECT_DOUBLE_EQ(at("StageUI", true), 2.5) << "and the stage's buttons come back";
  EXPECT_DOUBLE_EQ(at("StopListSong", true), 2.5);
  auto stops = r.Events("stop", "base");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_DOUBLE_EQ(stops[0]["time"].get<double>(), 4.0);
  EXPECT_EQ(r.Object("StageUI/StopListSong")["active"], false);
}

}  // namespace
