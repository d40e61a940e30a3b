// SPDX-License-Identifier: MIT
#pragma once
// Reads a streamed clip's samples from its file block by block, for one playback.
#include <sndfile.h>

#include <memory>
#include <vector>

#include "engine/audio_clip.h"

namespace eng {

/// One playback's reader of a streamed clip. Opening happens on the main thread; Read runs on the audio
/// thread and never allocates.
class ClipStream {
 public:
  /// nullptr and an "AUDIO: ..." warning when the file cannot be opened any more.
  static std::unique_ptr<ClipStream> Open(const AudioClip& clip);
  ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  /// Interleaved frames from `frame` on, *count of them (0 at or past the clip's end). Decodes the next
  /// block when `frame` is past what was decoded, seeking when it is not where the file stands (a loop's
  /// wrap). A file shorter than its header says reads as silence to the end.
  const float* Read(int frame, int* count);

 private:
  ClipStream(SNDFILE* file, int channels, int samples);
  SNDFILE* file_;
  int channels_;
  int samples_;
  std::vector<float> block_;
  int blockStart_ = 0;  // clip frame of block_'s first frame
  int blockFrames_ = 0;
  int filePosition_ = 0;  // clip frame the next file read returns
};

}  // namespace eng
