#include "engine/audio_clip.h"

#include <sndfile.h>

#include <climits>
#include <filesystem>
#include <utility>

#include "engine/log.h"

namespace eng {
namespace {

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
    if (channels_ < 1) channels_ = 1;
    if (frequency_ < 1) frequency_ = 1;
    if (samples_ < 0) samples_ = 0;
  }
  data_.assign(static_cast<size_t>(samples_) * static_cast<size_t>(channels_), 0.0f);
}

namespace {

// Opens the file and makes a silent clip of its size; nullptr (and a warning) when it cannot be read.
ClipPtr OpenClip(const std::string& path, SndFile* file) {
  SF_INFO info{};
  file->reset(sf_open(path.c_str(), SFM_READ, &info));
  if (!*file) {
    LogWarning("AUDIO: cannot load '" + path + "': " + sf_strerror(nullptr));
    return nullptr;
  }
  if (info.channels < 1 || info.samplerate < 1 || info.frames < 0 || info.frames > INT_MAX / info.channels) {
    LogWarning("AUDIO: cannot load '" + path + "': unsupported size or rate");
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::filesystem::path(path).filename().string(), info.channels,
                                     info.samplerate, static_cast<int>(info.frames));
}

// Fills the clip from the open file; a short file leaves the rest silent.
bool Decode(SNDFILE* file, AudioClip& clip, const std::string& path) {
  const sf_count_t read = sf_readf_float(file, clip.data(), clip.samples());
  if (read == clip.samples()) return true;
  LogWarning("AUDIO: cannot load '" + path + "': the file ends early (" + std::to_string(read) + " of " +
             std::to_string(clip.samples()) + " samples)");
  return false;
}

}  // namespace

AudioClip::~AudioClip() { WaitUntilDecoded(); }

void AudioClip::WaitUntilDecoded() const {
  if (decoding_.valid()) decoding_.wait();
}

ClipPtr LoadAudioClip(const std::string& path) {
  SndFile file(nullptr);
  ClipPtr clip = OpenClip(path, &file);
  if (!clip || !Decode(file.get(), *clip, path)) return nullptr;
  return clip;
}

ClipPtr LoadAudioClipInBackground(const std::string& path) {
  auto file = std::make_shared<SndFile>(nullptr);
  ClipPtr clip = OpenClip(path, file.get());
  if (!clip) return nullptr;
  // The worker holds a plain pointer: the clip's destructor waits for it, so the clip outlives it.
  AudioClip* target = clip.get();
  clip->decoding_ = std::async(std::launch::async, [file, target, path] { Decode(file->get(), *target, path); }).share();
  return clip;
}

bool SaveWav(const AudioClip& clip, const std::string& path) {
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
