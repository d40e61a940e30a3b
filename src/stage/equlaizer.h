#pragma once
// The stage's spectrum bars: while the character plays a song or a voice, each bar grows towards the
// loudness of one band of what this object's audio source plays.
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/spectrum.h"
#include "engine/spectrum_codec.h"
#include "stage/record_voice.h"

namespace bibo {

class Equlaizer : public eng::Behaviour {
 public:
  std::vector<eng::ObjectRef> audioSpectrumObjects;  ///< the bars; bar i follows band i
  float heightMultiplier = 0;                        ///< scale per unit of band magnitude
  int numberOfSamples = 1024;                        ///< bands (a power of two, 64..4096)
  eng::FFTWindow fftWindow = eng::FFTWindow::Rectangular;
  float lerpTime = 1;                                ///< share of the way to the target per frame, 0..1
  eng::Ref<RecordVoice> recordVoiceScript;           ///< of "base": the bars move only while it plays

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<Equlaizer>& t);

 private:
  eng::AudioSource* audioSource_ = nullptr;
  bool configValid_ = false;
  std::vector<float> samples_;  // the last 2 * numberOfSamples output samples
  std::vector<float> bands_;    // numberOfSamples magnitudes
  eng::SpectrumAnalyzer analyzer_;
};

}  // namespace bibo
