// SPDX-License-Identifier: MIT
// Songs play from their files as they go, and one asked for sounds from the frame it was asked in.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;

TEST(StageSongStream, ASongSoundsFromTheFrameItIsAskedInSampleForSample) {
  TempDir dir;
  RunOptions o;
  o.scene = "Game";
  o.seconds = 3.5;
  o.script = {R"({"at": 2.0, "do": "call", "object": "base", "handler": "RecordVoice.PlaySong", "arg": 3})"};
  o.extra = {"--audio-out", dir / "speakers.wav"};
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto plays = r.Events("play", "base");
  ASSERT_EQ(plays.size(), 1u);
  ASSERT_EQ(plays[0]["clip"], "song03.ogg");
  const int frame = plays[0]["frame"];

  eng::ClipPtr out = eng::LoadAudioClip(dir / "speakers.wav");
  eng::ClipPtr song = eng::LoadAudioClip(std::string(BIBO_DATA_DIR) + "/assets/audio/songs/song03.ogg");
  ASSERT_NE(out, nullptr);
  ASSERT_NE(song, nullptr);
  ASSERT_EQ(out->channels(), song->channels());
  ASSERT_EQ(out->frequency(), song->frequency());  // at the speakers' rate, at pitch 1: played as it is
  const int ch = out->channels();
  const int start = frame * out->frequency() / 30;  // the first sample of the asking frame
  for (int i = 0; i < start * ch; ++i) ASSERT_EQ(out->data()[i], 0.0f) << "before the song, value " << i;
  const int compared = std::min(out->samples() - start, song->samples()) * ch;
  ASSERT_GT(compared, out->frequency());  // over a second of it
  for (int i = 0; i < compared; ++i)
    ASSERT_NEAR(out->data()[start * ch + i], song->data()[i], 1.5 / 32768) << "song value " << i;
}

}  // namespace
