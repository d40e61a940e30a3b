// SPDX-License-Identifier: MIT
// The loudness plan (README, "Loudness"), held over every sound the app ships and over what the
// speakers play on each scene with a song, measured with libebur128 as two speakers play them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "support/loudness.h"
#include "support/run_bibo.h"

namespace {

namespace fs = std::filesystem;
using bibo_test::Level;
using bibo_test::MeasureLevel;

constexpr double kSongLufs = -16;    // every song
constexpr double kSongSpread = 0.5;  // LU either side
constexpr double kSpeechFromSongs = 2;  // card speech and animal calls, LU either side of the songs
constexpr double kEffectsSpread = 3;    // LU from the quietest effect to the loudest
constexpr double kTruePeakDb = -1;      // dBTP, every sound
constexpr int kSpeakerRate = 48000;     // Hz

const fs::path kAudio = fs::path(BIBO_DATA_DIR) / "assets/audio";

struct Asset {
  std::string name;  // below audio/
  Level level;
  int rate = 0;
};

// Every sound file below audio/, by folder: "songs", "cards" (speech and animal calls), "sfx" (effects).
const std::map<std::string, std::vector<Asset>>& Assets() {
  static const std::map<std::string, std::vector<Asset>> assets = [] {
    std::map<std::string, std::vector<Asset>> out;
    for (const auto& entry : fs::recursive_directory_iterator(kAudio)) {
      if (!entry.is_regular_file()) continue;
      eng::ClipPtr clip = eng::LoadAudioClip(entry.path().string());
      EXPECT_NE(clip, nullptr) << entry.path();
      if (!clip) continue;
      const fs::path rel = fs::relative(entry.path(), kAudio);
      out[rel.begin()->string()].push_back({rel.string(), MeasureLevel(*clip), clip->frequency()});
    }
    for (auto& [folder, list] : out)
      std::sort(list.begin(), list.end(), [](const Asset& a, const Asset& b) { return a.name < b.name; });
    return out;
  }();
  return assets;
}

double SongsLufs() {
  double sum = 0;
  for (const Asset& a : Assets().at("songs")) sum += a.level.lufs;
  return sum / static_cast<double>(Assets().at("songs").size());
}

// One test over every asset: measuring them all takes seconds, so they are measured once.
TEST(LoudnessPlanTest, EverySoundSitsAtItsClassLevelAtTheSpeakersRateWithoutPeaksOverMinusOneDbtp) {
  for (const auto& [folder, list] : Assets())
    EXPECT_TRUE(folder == "songs" || folder == "cards" || folder == "sfx")
        << "audio/" << folder << "/ holds " << list.size() << " sounds of no class in the loudness plan: put songs "
        << "and music under songs/, speech under cards/, effects under sfx/, at their class's level";
  ASSERT_GT(Assets().count("songs") * Assets().count("cards") * Assets().count("sfx"), 0u);
  const double songs = SongsLufs();
  for (const auto& [folder, list] : Assets())
    for (const Asset& a : list) {
      SCOPED_TRACE(a.name);
      EXPECT_LE(a.level.truePeakDb, kTruePeakDb);
      if (folder == "songs") { EXPECT_NEAR(a.level.lufs, kSongLufs, kSongSpread); }
      if (folder == "cards") { EXPECT_NEAR(a.level.lufs, songs, kSpeechFromSongs); }
      // Effects and songs are made at the speakers' rate, so that none is resampled at every play.
      if (folder != "cards") { EXPECT_EQ(a.rate, kSpeakerRate); }
    }
  const auto& effects = Assets().at("sfx");
  const auto [quietest, loudest] = std::minmax_element(
      effects.begin(), effects.end(), [](const Asset& a, const Asset& b) { return a.level.lufs < b.level.lufs; });
  EXPECT_LE(loudest->level.lufs - quietest->level.lufs, kEffectsSpread)
      << quietest->name << " at " << quietest->level.lufs << " LUFS, " << loudest->name << " at "
      << loudest->level.lufs << " LUFS";
  std::vector<std::string> names;
  for (const Asset& a : effects) names.push_back(a.name);
  for (const char* inside : {"sfx/click.wav", "sfx/coin.wav"})
    EXPECT_NE(std::find(names.begin(), names.end(), inside), names.end()) << inside << " is one of the effects";
}

// Level in dB under the loudest of every `windowMs` of a mono clip, one value per millisecond, with
// anything more than 60 dB under the loudest counted as silence at -60.
std::vector<double> Envelope(const eng::AudioClip& clip, int windowMs) {
  const int window = clip.frequency() * windowMs / 1000, hop = clip.frequency() / 1000;
  std::vector<double> out;
  for (int start = 0; start + window <= clip.samples(); start += hop) {
    double sum = 0;
    for (int i = start; i < start + window; ++i) sum += double(clip.data()[i]) * clip.data()[i];
    out.push_back(10 * std::log10(sum / window + 1e-24));
  }
  const double loudest = *std::max_element(out.begin(), out.end());
  for (double& l : out) l = std::max(l - loudest, -60.0);
  return out;
}

TEST(LoudnessPlanTest, NoCardClipStartsOrEndsAbruptly) {
  // A word cut where it still sounds steps up from silence at its start or drops into it at its end.
  // Start: the step within 2 ms into its first 5 ms within 30 dB of its loudest. End: the fall within
  // 5 ms after its last 10 ms within 30 dB of its loudest (a click from 20 dB; 10 ms windows, so the
  // gaps between a low voice's pulses do not count).
  constexpr double kLoud = -30, kMostRiseDb = 25, kMostFallDb = 20;
  int clips = 0;
  for (const auto& entry : fs::directory_iterator(kAudio / "cards")) {
    SCOPED_TRACE(entry.path().filename().string());
    ++clips;
    eng::ClipPtr clip = eng::LoadAudioClip(entry.path().string());
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->channels(), 1);
    const std::vector<double> onset = Envelope(*clip, 5), offset = Envelope(*clip, 10);
    const size_t first = std::find_if(onset.begin(), onset.end(), [&](double l) { return l >= kLoud; }) - onset.begin();
    const size_t last = offset.size() - 1 -
                        (std::find_if(offset.rbegin(), offset.rend(), [&](double l) { return l >= kLoud; }) - offset.rbegin());
    EXPECT_LE(onset[first] - onset[first < 2 ? 0 : first - 2], kMostRiseDb) << "starts at " << first << " ms";
    EXPECT_LE(offset[last] - offset[std::min(offset.size() - 1, last + 5)], kMostFallDb) << "ends at " << last << " ms";
    EXPECT_EQ(onset.front(), -60.0) << "sounds from its first sample";
    EXPECT_EQ(offset.back(), -60.0) << "sounds to its last sample";
  }
  EXPECT_GT(clips, 0);
}

// The songs a scene plays by itself: its AudioSource components' clips under audio/songs/.
void SongsOf(const nlohmann::json& objects, std::vector<std::string>* songs) {
  for (const auto& o : objects) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "AudioSource" && c.value("clip", "").rfind("audio/songs/", 0) == 0)
        songs->push_back(c["clip"]);
    SongsOf(o.value("children", nlohmann::json::array()), songs);
  }
}

TEST(LoudnessPlanTest, SongsPlayAtTheirOwnLevelOnEveryScene) {
  struct Case {
    std::string scene, song;
    std::vector<std::string> script;
  };
  // The stage plays a song when asked; the toys and games play theirs from their first frame.
  std::vector<Case> cases = {{"Game", "audio/songs/song00.ogg",
                              {R"({"at": 0.1, "do": "call", "object": "base", "handler": "RecordVoice.PlaySong", "arg": 0})"}}};
  const auto build = nlohmann::json::parse(bibo_test::ReadFile(fs::path(BIBO_DATA_DIR) / "build.json"));
  for (const std::string scene : build["scenes"]) {
    std::vector<std::string> songs;
    SongsOf(nlohmann::json::parse(bibo_test::ReadFile(fs::path(BIBO_DATA_DIR) / "scenes" / (scene + ".json")))["objects"],
            &songs);
    if (!songs.empty()) cases.push_back({scene, songs.front(), {}});
  }
  ASSERT_GT(cases.size(), 2u);
  constexpr double kFrom = 1, kTo = 7;  // s of the song
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    bibo_test::TempDir out;
    bibo_test::RunOptions o;
    o.scene = c.scene;
    o.seconds = kTo + 1;
    o.script = c.script;
    o.extra = {"--audio-out", out / "speakers.wav"};
    bibo_test::RunResult r = bibo_test::RunBibo(o);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    eng::ClipPtr speakers = eng::LoadAudioClip(out / "speakers.wav");
    eng::ClipPtr song = eng::LoadAudioClip((fs::path(BIBO_DATA_DIR) / "assets" / c.song).string());
    ASSERT_TRUE(speakers && song);
    size_t onset = 0;  // the song is the only sound: it starts at the first sample that sounds
    while (onset < static_cast<size_t>(speakers->samples()) &&
           std::fabs(speakers->data()[onset * speakers->channels()]) < 1e-4f)
      ++onset;
    const size_t from = static_cast<size_t>(kFrom * kSpeakerRate), to = static_cast<size_t>(kTo * kSpeakerRate);
    const double played = MeasureLevel(*speakers, onset + from, onset + to).lufs;
    EXPECT_NEAR(played, MeasureLevel(*song, from, to).lufs, 0.3) << c.song << " as the speakers played it";
  }
}

}  // namespace
