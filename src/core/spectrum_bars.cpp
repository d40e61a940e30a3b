// SPDX-License-Identifier: MIT
#include "core/spectrum_bars.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/mixer.h"
#include "engine/object.h"

namespace bibo {

namespace {
// The spectrum reads 2 * numberOfSamples output samples; the mixer keeps enough for the finest one.
constexpr int kMaxBands = eng::kMaxSpectrumBins;
static_assert(2 * kMaxBands <= eng::Mixer::kOutputHistory);

// A power of two has one bit set, so clearing the lowest set bit leaves zero: 8 & 7 is 0, but 6 &
// 5 is 4. Zero would pass the bit test, hence the first check.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
}  // namespace

// Has to run before UpdateBars, which depends on the source, the flag and the buffer sizes set
// here.
void SpectrumBars::SetUpBars(const std::string& owner) {
  audioSource_ = GetComponent<eng::AudioSource>();
  if (!audioSource_) eng::LogWarning(owner + ": " + object().path() + " has no AudioSource to listen to");
  int bars = static_cast<int>(audioSpectrumObjects.size());
  // The last condition keeps bands_[i] in range, since UpdateBars reads one band per bar.
  configValid_ = IsPowerOfTwo(numberOfSamples) && numberOfSamples >= eng::kMinSpectrumBins &&
                 numberOfSamples <= kMaxBands && bars <= numberOfSamples;
  if (!configValid_) {
    eng::LogWarning(owner + ": " + object().path() + " stays still: numberOfSamples " +
                    std::to_string(numberOfSamples) + " must be a power of two from " +
                    std::to_string(eng::kMinSpectrumBins) + " to " + std::to_string(kMaxBands) +
                    " and at least the number of bars (" + std::to_string(bars) + ")");
    return;
  }
  samples_.resize(static_cast<size_t>(2 * numberOfSamples));
  // UpdateBars reads this many samples in one go, so the two counts must stay equal.
  if (audioSource_) audioSource_->KeepOutputData(2 * numberOfSamples);
  bands_.resize(static_cast<size_t>(numberOfSamples));
}

void SpectrumBars::UpdateBars(float maxScale) {
  if (!configValid_ || !audioSource_) return;  // warned in SetUpBars
  audioSource_->GetOutputData(samples_.data(), static_cast<int>(samples_.size()), 0);
  if (!analyzer_.Compute(samples_.data(), static_cast<int>(samples_.size()), fftWindow, bands_.data(),
                         numberOfSamples))
    return;
  // A share above 1 would overshoot the target, and one below 0 would move away from it.
  float t = std::clamp(lerpTime, 0.0f, 1.0f);
  for (size_t i = 0; i < audioSpectrumObjects.size(); ++i) {
    eng::Object* bar = audioSpectrumObjects[i].get();
    if (!bar) continue;
    float target = std::min(bands_[i] * heightMultiplier, maxScale);
    eng::Vec3 scale = bar->localScale();
    // With t at 0.25, a bar of height 1 and a target of 3 goes to 1.5 in this frame, then to
    // 1.875.
    float height = scale.y + (target - scale.y) * t;
    // The height read from y is also written to x, so a bar widens as it grows; only z keeps its
    // value.
    bar->SetLocalScale({height, height, scale.z});
  }
}

}  // namespace bibo
