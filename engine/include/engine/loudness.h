// SPDX-License-Identifier: MIT
#pragma once
// Loudness of mono sounds as ITU-R BS.1770 measures it (K-weighted, gated, in LUFS), and bringing a
// sound to a chosen loudness: a gain from its own level, a look-ahead limiter for its peaks and short
// fades at both ends, as for a recording about to be played back.
#include <limits>

namespace eng {

/// How loud a mono sound is when both speakers play it.
struct Loudness {
  /// Integrated loudness (400 ms blocks, absolute gate -70 LUFS, relative gate -10 LU), LUFS;
  /// -infinity when no block passes the gates. A sound shorter than a block counts as one block
  /// padded with silence.
  double integrated = -std::numeric_limits<double>::infinity();
  /// Its quietest moments: the 5th percentile of its 20 ms frames' loudness, LUFS (-infinity in
  /// digital silence).
  double floor = -std::numeric_limits<double>::infinity();
  /// Largest sample magnitude.
  float peak = 0;
};

/// Measures `count` mono samples at `rate` Hz.
Loudness MeasureLoudness(const float* mono, int count, int rate);

/// How LevelSound treats a sound.
struct LevelDef {
  double targetLufs = -16;  ///< loudness the sound is brought to, LUFS
  double maxGainDb = 20;    ///< most it is raised, dB
  /// It is raised at most by how far its loudness stands above its quietest moments less this, so a
  /// recording of room noise alone is not made into loud hiss.
  double aboveFloorDb = 6;
  float peakDbfs = -1.5f;      ///< peaks over this are rounded off by the limiter, dBFS
  float fadeSeconds = 0.008f;  ///< linear fade in at the start and out at the end, s
};

/// What LevelSound did.
struct LevelResult {
  Loudness before;    ///< the sound as it came
  double gainDb = 0;  ///< gain applied before the limiter, dB
};

/// Brings `count` mono samples at `rate` Hz, in place, to def.targetLufs: lowered when louder, raised
/// within def.maxGainDb and the floor rule when quieter, silence left as it is; then peaks limited and
/// both ends faded.
LevelResult LevelSound(float* mono, int count, int rate, const LevelDef& def = {});

}  // namespace eng
