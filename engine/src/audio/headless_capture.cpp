// SPDX-License-Identifier: MIT
// Capture backends for runs without a microphone: none at all, silence, and a WAV file played as if heard.
#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/ogg_headers.h"
#include "engine/log.h"
#include "engine/microphone.h"

namespace eng {
namespace {

class NoCaptureDevice final : public CaptureBackend {
 public:
  std::vector<std::string> Devices() const override { return {}; }
  void Caps(const std::string&, int* minFreq, int* maxFreq) const override { *minFreq = *maxFreq = 0; }
  bool Open(const std::string&, int) override { return false; }
  void Close(const std::string&) override {}
  int Read(const std::string&, float*, int) override { return 0; }
  void Advance(double) override {}
};

// One device on frame time: it hears `source` (mono, at sourceRate) from clock 0 on, then silence. An
// empty source is a silent device. Sample n at rate r belongs to clock time n / r, so what a recording
// receives depends only on the frame times given to Advance.
class ClockedCapture final : public CaptureBackend {
 public:
  ClockedCapture(std::string name, std::vector<float> source, int sourceRate, int capsRate)
      : name_(std::move(name)), capsRate_(capsRate), sourceRate_(sourceRate), source_(std::move(source)) {}

  std::vector<std::string> Devices() const override { return {name_}; }

  void Caps(const std::string& device, int* minFreq, int* maxFreq) const override {
    *minFreq = *maxFreq = device == name_ ? capsRate_ : 0;
  }

  bool Open(const std::string& device, int frequency) override {
    if (device != name_ || frequency < 1) return false;
    const std::vector<float>* samples = SourceAt(frequency);
    if (!samples) return false;
    stream_ = Stream{samples, frequency, SampleAt(frequency)};
    return true;
  }

  void Close(const std::string& device) override {
    if (device == name_) stream_.reset();
  }

  int Read(const std::string& device, float* out, int maxCount) override {
    if (device != name_ || !stream_) return 0;
    const long long end = SampleAt(stream_->rate);
    const int count = static_cast<int>(std::clamp<long long>(end - stream_->next, 0, maxCount));
    const std::vector<float>& samples = *stream_->samples;
    for (int i = 0; i < count; ++i) {
      const long long n = stream_->next + i;
      out[i] = n < static_cast<long long>(samples.size()) ? samples[n] : 0.0f;
    }
    stream_->next += count;
    return count;
  }

  void Advance(double seconds) override {
    if (seconds > 0) clock_ += seconds;
  }

 private:
  struct Stream {
    const std::vector<float>* samples;  // the source at the stream's rate
    int rate;
    long long next;  // index of the next sample to read
  };

  long long SampleAt(int rate) const { return std::llround(clock_ * rate); }

  // The source converted to `rate`, made once per rate; nullptr (and a warning) when conversion fails.
  const std::vector<float>* SourceAt(int rate) {
    if (source_.empty() || rate == sourceRate_) return &source_;
    auto found = converted_.find(rate);
    if (found != converted_.end()) return &found->second;
    const double ratio = static_cast<double>(rate) / sourceRate_;
    std::vector<float> out(static_cast<size_t>(std::ceil(source_.size() * ratio)) + 1);
    SRC_DATA data{};
    data.data_in = source_.data();
    data.input_frames = static_cast<long>(source_.size());
    data.data_out = out.data();
    data.output_frames = static_cast<long>(out.size());
    data.src_ratio = ratio;
    data.end_of_input = 1;
    if (int error = src_simple(&data, SRC_SINC_MEDIUM_QUALITY, 1); error != 0) {
      LogWarning("AUDIO: cannot convert the headless microphone to " + std::to_string(rate) +
                 " Hz: " + src_strerror(error));
      return nullptr;
    }
    out.resize(static_cast<size_t>(data.output_frames_gen));
    return &converted_.emplace(rate, std::move(out)).first->second;
  }

  std::string name_;
  int capsRate_;
  int sourceRate_;
  std::vector<float> source_;
  std::map<int, std::vector<float>> converted_;
  std::optional<Stream> stream_;
  double clock_ = 0;  // seconds of frame time since the start of the run
};

}  // namespace

std::unique_ptr<CaptureBackend> CreateNoCaptureDevice() { return std::make_unique<NoCaptureDevice>(); }

std::unique_ptr<CaptureBackend> CreateSilenceCapture() {
  return std::make_unique<ClockedCapture>("Headless Silent Microphone", std::vector<float>{}, 0, 0);
}

std::unique_ptr<CaptureBackend> CreateWavCapture(const std::string& wavPath, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<CaptureBackend> {
    LogWarning("AUDIO: no headless WAV microphone from '" + wavPath + "': " + why);
    if (error) *error = why;
    return nullptr;
  };
  // The header is checked before any sample is read: a file claiming a huge rate is refused at once.
  SF_INFO info{};
  std::string damaged;
  SNDFILE* f = VorbisHeadersReadable(wavPath, &damaged) ? sf_open(wavPath.c_str(), SFM_READ, &info) : nullptr;
  if (f) sf_close(f);
  else return fail("cannot read the WAV file");
  if (info.samplerate < kLowestCaptureRate || info.samplerate > kHighestCaptureRate)
    return fail("is recorded at " + std::to_string(info.samplerate) + " Hz; a microphone file needs " +
                std::to_string(kLowestCaptureRate) + " to " + std::to_string(kHighestCaptureRate) + " Hz");
  ClipPtr clip = LoadAudioClip(wavPath);
  if (!clip) return fail("cannot read the WAV file");
  const int channels = clip->channels();
  std::vector<float> mono(static_cast<size_t>(clip->samples()));
  for (size_t f = 0; f < mono.size(); ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += clip->data()[f * channels + c];
    mono[f] = sum / static_cast<float>(channels);
  }
  return std::make_unique<ClockedCapture>("Headless WAV Microphone", std::move(mono), clip->frequency(),
                                          clip->frequency());
}

}  // namespace eng
