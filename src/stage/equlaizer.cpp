// SPDX-License-Identifier: MIT
#include "stage/equlaizer.h"

#include "engine/engine.h"

namespace bibo {

namespace {
constexpr float kMaxBarScale = 1.5f;
}  // namespace

void Equlaizer::Describe(eng::TypeBuilder<Equlaizer>& t) { DescribeBars(t); }

void Equlaizer::Awake() {
  if (eng::Object* base = engine().Find("base")) recordVoiceScript = base->GetComponent<RecordVoice>();
  SetUpBars("Equlaizer");
}

void Equlaizer::Update() {
  RecordVoice* voice = recordVoiceScript.get();
  // Either flag will do: isFinish covers a voice playback up to its goodbye, isPlaySong a song.
  // With neither set, or no recorder on "base", UpdateBars is not called at all.
  if (!voice || !(voice->isFinish || voice->isPlaySong)) return;
  UpdateBars(kMaxBarScale);
}

ENG_REGISTER_COMPONENT(Equlaizer)

}  // namespace bibo
