// SPDX-License-Identifier: MIT
#pragma once
// Band-limited resampling for the mixer: a Kaiser-windowed sinc whose taps are tabulated at 128 phases
// per input frame for the ratio in use and interpolated between neighbouring phases, so a frame of output
// costs one short dot product per channel. Output frame n sounds at input frame n / ratio, with silence
// before the input's start; at the end of the input the filter's tail drains out.
#include <vector>

namespace eng {

class SincResampler {
 public:
  /// Sizes the buffers for `channels` interleaved channels; allocates, so not on the audio thread.
  void Prepare(int channels);
  /// Forgets all input and output; does not allocate.
  void Reset();

  struct Step {
    const float* in = nullptr;  ///< interleaved input frames
    int inFrames = 0;
    float* out = nullptr;  ///< interleaved output frames
    int outFrames = 0;
    double ratio = 1;         ///< output frames per input frame
    bool endOfInput = false;  ///< `in` holds the input's last frames
    int inUsed = 0;           ///< set: input frames taken in
    int outMade = 0;          ///< set: output frames written
  };
  /// Tabulates the filter for `ratio` unless it is tabulated already (Process does it for a new ratio,
  /// about a millisecond, which the audio thread is spared when the ratio is known beforehand).
  void Tune(double ratio);
  /// Takes in what input fits and writes what output it can; does not allocate.
  void Process(Step& step);

 private:
  void Tabulate(double ratio);

  int channels_ = 0;
  std::vector<float> frames_;  // planar: channel c's frames at c * kCapacity
  std::vector<float> table_;   // (kPhases + 1) rows of taps_ coefficients
  std::vector<float> coefs_;   // one output frame's interpolated taps
  double tableRatio_ = 0;
  int half_ = 0;       // taps each side of the output position
  int taps_ = 0;       // 2 * half_
  int held_ = 0;       // frames in frames_
  int frame_ = 0;         // frames_ frame at or before the next output frame's input position
  double fraction_ = 0;   // and how far past it, in [0, 1)
  bool ending_ = false;
  int end_ = 0;  // one past the input's last frame in frames_, once ending_
};

}  // namespace eng
