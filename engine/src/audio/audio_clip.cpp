// SPDX-License-Identifier: MIT
#include "engine/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <utility>

#include "audio/ogg_headers.h"
#include "engine/log.h"

namespace eng {
namespace {

// Turns sound files into clips and writes clips back as 16-bit WAV. LoadAudioClip decodes a file
// at once, OpenStreamedAudioClip keeps only its path and the header's figures, and OpenAudioClip
// leaves the choice to the clip's first Read, which compares the length with a limit. All three
// have the file checked by OpenFile, and samples decoded here pass through SilenceNonFinite before
// a clip is used.
struct SndFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, int samplesPerChannel)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(samplesPerChannel) {
  if (channels_ < 1 || frequency_ < 1 || samples_ < 0) {
    LogWarning("AUDIO: clip '" + name_ + "' has an invalid size (" + std::to_string(channels) +
               " channels, " + std::to_string(frequency) + " Hz, " + std::to_string(samplesPerChannel) +
               " samples)");
    // Each bad value is raised to the smallest usable one, so the buffer size below cannot go
    // negative and dividing by the rate or channel count stays defined.
    if (channels_ < 1) channels_ = 1;
    if (frequency_ < 1) frequency_ = 1;
    if (samples_ < 0) samples_ = 0;
  }
  data_.assign(static_cast<size_t>(samples_) * static_cast<size_t>(channels_), 0.0f);
}

namespace {

// Opens the file and checks its size; false and the warning in *failure (logged when none is given)
// when it cannot be read.
bool OpenFile(const std::string& path, SndFile* file, SF_INFO* info, std::string* failure = nullptr) {
  // A damaged Ogg file is left unopened: libsndfile would keep its codec set-up.
  std::string why;
  if (VorbisHeadersReadable(path, &why)) {
    file->reset(sf_open(path.c_str(), SFM_READ, info));
    // The frame limit keeps frames times channels within int, which the callers' casts to int rely
    // on: a stereo file passes with at most 1073741823 frames. Channels are tested first, so the
    // division never sees zero.
    if (!*file)
      why = sf_strerror(nullptr);
    else if (info->channels < 1 || info->samplerate < 1 || info->frames < 0 || info->frames > INT_MAX / info->channels)
      why = "unsupported size or rate";
    else
      return true;
  }
  const std::string warning = "AUDIO: cannot load '" + path + "': " + why;
  failure ? void(*failure = warning) : LogWarning(warning);
  return false;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Reads all `frames` frames of the open file into `into`; false and the warning in *failure (logged
// when none is given) when it ends early.
bool ReadFrames(const std::string& path, SNDFILE* file, float* into, int frames, std::string* failure = nullptr) {
  const sf_count_t read = sf_readf_float(file, into, frames);
  if (read == frames) return true;
  const std::string warning = "AUDIO: cannot load '" + path + "': the file ends early (" + std::to_string(read) +
                              " of " + std::to_string(frames) + " samples)";
  failure ? void(*failure = warning) : LogWarning(warning);
  return false;
}

}  // namespace

// Touches no file: one channel, 48000 Hz and no samples are placeholders until Read succeeds, and
// they remain if it fails.
AudioClip::AudioClip(std::string name, std::string file, float longestInMemorySeconds)
    : name_(std::move(name)),
      channels_(1),
      frequency_(48000),
      samples_(0),
      file_(std::move(file)),
      longestInMemorySeconds_(longestInMemorySeconds) {}

// The decoder thread and a player may both call this: call_once lets one of them read while the
// other waits for the result. A failed read counts as done too, so it is not tried again.
const AudioClip& AudioClip::Read() const {
  if (file_.empty()) return *this;
  std::call_once(read_, [this] {
    SndFile file(nullptr);
    SF_INFO info{};
    // The warning is kept in failure_ instead of logged, because this may run on the decoder
    // thread; Decode logs it.
    if (!OpenFile(file_, &file, &info, &failure_)) return;
    const int frames = static_cast<int>(info.frames);
    // With a limit of 5 seconds, 480000 frames at 48000 Hz last 10 and are streamed; a clip of
    // exactly the limit is held in memory.
    if (static_cast<float>(frames) / static_cast<float>(info.samplerate) > longestInMemorySeconds_) {
      path_ = file_;
    } else {
      std::vector<float> samples(static_cast<size_t>(frames) * static_cast<size_t>(info.channels));
      if (!ReadFrames(file_, file.get(), samples.data(), frames, &failure_)) return;
      if (int bad = SilenceNonFinite(samples.data(), samples.size()))
        LogWarning("AUDIO: '" + file_ + "' holds " + std::to_string(bad) + " samples that are not numbers; they play as silence");
      data_ = std::move(samples);
    }
    // Set only after every early return, so a failed clip never claims samples that data_ does not
    // hold.
    channels_ = info.channels;
    frequency_ = info.samplerate;
    samples_ = frames;
  });
  return *this;
}

void AudioClip::Decode() const {
  Read();
  // Read has finished by now, so failure_ no longer changes; the flag keeps repeated plays from
  // repeating the warning.
  if (!failure_.empty()) std::call_once(failureLogged_, [this] { LogWarning(failure_); });
}

// Counts single values, not frames, so callers pass frames times channels.
int SilenceNonFinite(float* samples, size_t count) {
  int silenced = 0;
  for (size_t i = 0; i < count; ++i)
    if (!std::isfinite(samples[i])) {
      samples[i] = 0.0f;
      ++silenced;
    }
  return silenced;
}

ClipPtr LoadAudioClip(const std::string& path) {
  SndFile file(nullptr);
  SF_INFO info{};
  if (!OpenFile(path, &file, &info)) return nullptr;
  auto clip = std::make_shared<AudioClip>(FileName(path), info.channels, info.samplerate,
                                          static_cast<int>(info.frames));
  if (!ReadFrames(path, file.get(), clip->data(), clip->samples())) return nullptr;
  if (int bad = SilenceNonFinite(clip->data(), static_cast<size_t>(clip->samples()) * clip->channels()))
    LogWarning("AUDIO: '" + path + "' holds " + std::to_string(bad) + " samples that are not numbers; they play as silence");
  return clip;
}

ClipPtr OpenStreamedAudioClip(const std::string& path) {
  SndFile file(nullptr);
  SF_INFO info{};
  if (!OpenFile(path, &file, &info)) return nullptr;
  auto clip = std::make_shared<AudioClip>(FileName(path), info.channels, info.samplerate, 0);
  // Set after construction: passing the length to the constructor would allocate the whole clip,
  // which streaming is meant to avoid.
  clip->samples_ = static_cast<int>(info.frames);
  clip->path_ = path;
  return clip;
}

// Returns a clip even for a missing or damaged file; that shows only at the first Read.
ClipPtr OpenAudioClip(const std::string& path, float longestInMemorySeconds) {
  return ClipPtr(new AudioClip(FileName(path), path, longestInMemorySeconds));
}

bool SaveWav(const AudioClip& clip, const std::string& path) {
  if (clip.streamed()) {
    LogWarning("AUDIO: cannot write '" + path + "': '" + clip.name() + "' is streamed from " + clip.path());
    return false;
  }
  SF_INFO info{};
  info.samplerate = clip.frequency();
  info.channels = clip.channels();
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SndFile file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file) {
    LogWarning("AUDIO: cannot write '" + path + "': " + sf_strerror(nullptr));
    return false;
  }
  // Without clipping libsndfile wraps samples beyond -1..1 around to the opposite sign.
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  if (sf_writef_float(file.get(), clip.data(), clip.samples()) != clip.samples()) {
    LogWarning("AUDIO: cannot write '" + path + "': " + sf_strerror(file.get()));
    return false;
  }
  return true;
}

}  // namespace eng
