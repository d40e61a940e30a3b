// SPDX-License-Identifier: MIT
#pragma once
// The stage's spectrum bars: while the character plays a song or a voice, each bar grows towards the
// loudness of one band of what this object's audio source plays.
#include "core/spectrum_bars.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "stage/record_voice.h"

namespace bibo {

class Equlaizer : public SpectrumBars {
 public:
  eng::Ref<RecordVoice> recordVoiceScript;  ///< of "base": the bars move only while it plays

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<Equlaizer>& t);
};

}  // namespace bibo
