// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>

#include "engine/mixer.h"

namespace eng {
namespace {
constexpr int kSinkBlockFrames = 1024;
}

NullAudioSink::NullAudioSink(Mixer& mixer)
    : mixer_(mixer), block_(static_cast<size_t>(kSinkBlockFrames) * mixer.outputChannels()) {}

void NullAudioSink::Advance(double seconds) {
  if (!(seconds > 0)) return;
  // Rounding each frame on its own would drift; carrying the remainder keeps the total exact.
  const double exact = carriedFrames_ + mixer_.outputRate() * seconds;
  long long frames = std::llround(exact);
  carriedFrames_ = exact - static_cast<double>(frames);
  while (frames > 0) {
    const int n = static_cast<int>(std::min<long long>(frames, kSinkBlockFrames));
    mixer_.Render(block_.data(), n);
    frames -= n;
  }
}

}  // namespace eng
