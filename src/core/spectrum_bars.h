// SPDX-License-Identifier: MIT
#pragma once
// A row of spectrum bars: each bar grows towards the loudness of one band of what this object's audio
// source plays. The stage's bars and the learning cards' bars differ only in what switches them on and
// in their height cap; both derive from this.
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/spectrum.h"
#include "engine/spectrum_codec.h"

namespace bibo {

class SpectrumBars : public eng::Behaviour {
 public:
  std::vector<eng::ObjectRef> audioSpectrumObjects;  ///< the bars; bar i follows band i
  float heightMultiplier = 0;                        ///< scale per unit of band magnitude
  int numberOfSamples = 1024;                        ///< bands (a power of two, 64..8192)
  eng::FFTWindow fftWindow = eng::FFTWindow::Rectangular;
  float lerpTime = 1;                                ///< share of the way to the target per frame, 0..1

  /// Declares the bar fields of a derived behaviour, in their scene order.
  template <class T>
  static void DescribeBars(eng::TypeBuilder<T>& t) {
    t.Field("audioSpectrumObjects", &SpectrumBars::audioSpectrumObjects);
    t.Field("heightMultiplier", &SpectrumBars::heightMultiplier);
    t.Field("numberOfSamples", &SpectrumBars::numberOfSamples);
    t.Field("fftWindow", &SpectrumBars::fftWindow);
    t.Field("lerpTime", &SpectrumBars::lerpTime);
  }

 protected:
  /// Finds the audio source and checks the settings once; `owner` names the behaviour in warnings.
  void SetUpBars(const std::string& owner);
  /// Reads the spectrum once and moves every bar one smoothing step towards its band, capped at
  /// `maxScale`. Does nothing when the settings were found wrong.
  void UpdateBars(float maxScale);

 private:
  eng::AudioSource* audioSource_ = nullptr;
  bool configValid_ = false;
  std::vector<float> samples_;  // the last 2 * numberOfSamples output samples
  std::vector<float> bands_;    // numberOfSamples magnitudes
  eng::SpectrumAnalyzer analyzer_;
};

}  // namespace bibo
