// SPDX-License-Identifier: MIT
#include "stage/voice_replay.h"

#include <cmath>
#include <optional>

#include "engine/loudness.h"

namespace bibo {

namespace {
constexpr double kVoiceLoudness = -16;  // LUFS: the songs' and the card speech's (README, "Loudness")

double Tenths(double v) { return std::round(v * 10) / 10; }
}  // namespace

void LevelRecording(eng::Engine& engine, const eng::ClipPtr& recording, const std::string& object) {
  if (!recording || recording->streamed() || recording->channels() != 1) return;
  eng::LevelResult result;
  engine.mixer().RunLocked([&] {
    // The recording fills its clip from the start; what follows is the clip's untouched silence, and
    // the fade out belongs where the voice was cut, not at the end of that silence.
    const float* data = recording->data();
    int recorded = recording->samples();
    while (recorded > 0 && data[recorded - 1] == 0.0f) --recorded;
    eng::LevelDef def;
    def.targetLufs = kVoiceLoudness;
    result = eng::LevelSound(recording->data(), recorded, recording->frequency(), def);
  });
  std::optional<double> loudness;  // null in the trace when the recording has no measurable loudness
  if (std::isfinite(result.before.integrated)) loudness = Tenths(result.before.integrated);
  engine.TraceEvent("replay", {{"object", object}, {"gain", Tenths(result.gainDb)}, {"loudness", loudness}});
}

}  // namespace bibo
