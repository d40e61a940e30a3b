// SPDX-License-Identifier: MIT
#pragma once
// The child's voice, played back by the recorder and by talk-back, at one steady level: that of the
// songs and the card speech, whatever level the microphone gave.
#include <string>

#include "engine/audio_clip.h"
#include "engine/engine.h"

namespace bibo {

/// Brings a recording that has just ended to the voice level, in place: a gain from its own measured
/// loudness (at most +20 dB, none for a recording of silence or room noise alone), peaks kept under
/// -1.5 dBFS and 8 ms fades where the recording starts and stops. Traces "replay" with the `object`
/// playing it, the "gain" in dB and the recording's own "loudness" in LUFS (null for silence).
void LevelRecording(eng::Engine& engine, const eng::ClipPtr& recording, const std::string& object);

}  // namespace bibo
