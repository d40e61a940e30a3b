// SPDX-License-Identifier: MIT
#include "audio/clip_stream.h"

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace eng {
namespace {

// About 85 ms at 48 kHz: a block decodes in well under a millisecond and covers four device callbacks.
constexpr int kBlockFrames = 4096;

}  // namespace

std::unique_ptr<ClipStream> ClipStream::Open(const AudioClip& clip) {
  SF_INFO info{};
  SNDFILE* file = sf_open(clip.path().c_str(), SFM_READ, &info);
  if (!file) {
    LogWarning("AUDIO: cannot stream '" + clip.path() + "': " + sf_strerror(nullptr));
    return nullptr;
  }
  // Read decodes into a block sized for the clip's channel count, so a file that now has more
  // channels would write past its end.
  if (info.channels != clip.channels()) {
    sf_close(file);
    LogWarning("AUDIO: cannot stream '" + clip.path() + "': the file changed since it was opened");
    return nullptr;
  }
  return std::unique_ptr<ClipStream>(new ClipStream(file, clip.channels(), clip.samples()));
}

ClipStream::ClipStream(SNDFILE* file, int channels, int samples)
    : file_(file), channels_(channels), samples_(samples), block_(static_cast<size_t>(kBlockFrames) * channels) {}

ClipStream::~ClipStream() { sf_close(file_); }

const float* ClipStream::Read(int frame, int* count) {
  if (frame < 0 || frame >= samples_) {
    *count = 0;
    return block_.data();
  }
  // blockFrames_ starts at 0, so the first call decodes whatever the frame.
  if (frame < blockStart_ || frame >= blockStart_ + blockFrames_) {
    if (frame != filePosition_) filePosition_ = static_cast<int>(std::max<sf_count_t>(0, sf_seek(file_, frame, SEEK_SET)));
    const int wanted = std::min(kBlockFrames, samples_ - frame);
    // If the seek landed elsewhere, nothing is read and the block becomes silence.
    const int read = filePosition_ == frame ? static_cast<int>(std::max<sf_count_t>(0, sf_readf_float(file_, block_.data(), wanted))) : 0;
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(read) * channels_, block_.end(), 0.0f);
    SilenceNonFinite(block_.data(), static_cast<size_t>(read) * channels_);
    filePosition_ += read;
    blockStart_ = frame;
    // Counts the wanted frames, not those read, so a short file's missing part plays as the zeros
    // filled in above.
    blockFrames_ = wanted;
  }
  *count = blockStart_ + blockFrames_ - frame;
  // With a block starting at 4096 and holding 4096 frames, frame 5000 leaves 3192 to play, from
  // 904 frames into the block.
  return block_.data() + static_cast<size_t>(frame - blockStart_) * channels_;
}

}  // namespace eng
