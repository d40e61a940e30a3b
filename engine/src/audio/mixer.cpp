#include "engine/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "audio/clip_stream.h"
#include "audio/sinc_resampler.h"
#include "engine/log.h"

namespace eng {
namespace {

// Render works through fixed-size blocks so that its buffers are sized once, outside the audio thread.
constexpr int kBlockFrames = 256;
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 100.0f;
// Conversion ratios stay within 1/256..256, so the resampler's step through its input stays bounded.
constexpr double kMinRatio = 1.0 / 256.0;
constexpr double kMaxRatio = 256.0;

// One clip being played, through a resampler of its own when its rate or pitch needs one.
struct Playback {
  ClipPtr clip;
  std::unique_ptr<ClipStream> stream;  // the reader of a streamed clip
  SincResampler resampler;
  int resamplerChannels = 0;
  bool active = false;
  bool resampling = false;  // once the rate needed converting the resampler carries on to the end
  bool ending = false;  // the clip's last frame went into the resampler for good; its tail drains
  int readFrame = 0;    // next clip frame fed to the resampler
  double playhead = 0;  // audible position in clip frames
  float gain = 1.0f;    // one-shot volume scale

  // Starts `newClip` from its beginning; stays stopped when a streamed clip cannot be opened.
  void Start(ClipPtr newClip) {
    Rewind();
    if (!newClip->streamed()) {
      stream.reset();
    } else if (!stream || clip != newClip) {
      stream = ClipStream::Open(*newClip);
      if (!stream) return;
    }
    clip = std::move(newClip);
    if (resamplerChannels != clip->channels()) {
      resampler.Prepare(clip->channels());
      resamplerChannels = clip->channels();
    }
    active = clip->samples() > 0;
  }

  // Stops and returns to the start; runs on the audio thread too, so it must not allocate.
  void Rewind() {
    active = false;
    resampling = false;
    ending = false;
    readFrame = 0;
    playhead = 0;
    resampler.Reset();
  }

  // The clip's frames from `frame` on: *count of them, decoded now for a streamed clip.
  const float* Frames(int frame, int* count) {
    if (stream) return stream->Read(frame, count);
    *count = clip->samples() - frame;
    return clip->data() + static_cast<size_t>(frame) * clip->channels();
  }
};

struct Voice {
  uint32_t generation = 1;
  bool alive = false;
  float pitch = 1.0f;
  float volume = 1.0f;
  bool loop = false;
  Playback main;
  std::vector<Playback> oneShots;
  std::vector<float> history;  // ring of Mixer::kOutputHistory output frames
  int historyNext = 0;         // ring frame the next output frame goes to
  int silentFrames = 0;        // frames since the voice last sounded, counted up to the ring's length
};

// Output frames per clip frame, within the resampler's limits.
double ConversionRatio(const AudioClip& clip, float pitch, int outputRate) {
  return std::clamp(outputRate / (clip.frequency() * static_cast<double>(pitch)), kMinRatio, kMaxRatio);
}

// Adds `frames` frames of `src` times `gain` to `dst`. Output channel k takes source channel k mod the
// source's count, so a mono clip plays on every channel; a mono output hears the average of all channels.
void AddMapped(const float* src, int srcChannels, float* dst, int dstChannels, int frames, float gain) {
  if (dstChannels == 1) {
    const float scale = gain / srcChannels;
    for (int f = 0; f < frames; ++f) {
      float sum = 0;
      for (int c = 0; c < srcChannels; ++c) sum += src[f * srcChannels + c];
      dst[f] += sum * scale;
    }
    return;
  }
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < dstChannels; ++c)
      dst[f * dstChannels + c] += src[f * srcChannels + c % srcChannels] * gain;
}

}  // namespace

struct Mixer::State {
  mutable std::mutex mutex;
  std::vector<Voice> voices;
  std::vector<uint32_t> freeSlots;
  std::vector<float> clipBlock;   // one block of resampled frames in the clip's channel layout
  std::vector<float> voiceBlock;  // one block of a voice's output
  float musicGain = 1.0f, soundGain = 1.0f;
  float GroupGain(const Playback& p) const { return p.clip && p.clip->streamed() ? musicGain : soundGain; }

  const Voice* Find(VoiceId id) const {
    if (id.generation == 0 || id.index >= voices.size()) return nullptr;
    const Voice& voice = voices[id.index];
    return voice.alive && voice.generation == id.generation ? &voice : nullptr;
  }
  Voice* Find(VoiceId id) { return const_cast<Voice*>(std::as_const(*this).Find(id)); }

  // Makes the filters of the voice's resampling playbacks for its pitch here, off the audio thread.
  static void Tune(Voice& voice, int outputRate) {
    auto tune = [&](Playback& p) {
      if (!p.active) return;
      const double ratio = ConversionRatio(*p.clip, voice.pitch, outputRate);
      if (ratio != 1.0 || p.resampling) p.resampler.Tune(ratio);
    };
    tune(voice.main);
    for (Playback& shot : voice.oneShots) tune(shot);
  }

  // Grows the block a clip resamples into, so that Render never has to.
  void FitClip(const ClipPtr& clip) {
    const size_t needed = static_cast<size_t>(kBlockFrames) * clip->channels();
    if (clipBlock.size() < needed) clipBlock.resize(needed);
  }

  // Copies up to `frames` frames of `p` into clipBlock unchanged; returns how many. A playback that runs
  // out stops and rewinds; a looping one wraps.
  int Copy(Playback& p, bool loop, int frames) {
    const int samples = p.clip->samples();
    const int channels = p.clip->channels();
    int produced = 0;
    while (produced < frames) {
      int available = 0;
      const float* src = p.Frames(p.readFrame, &available);
      const int n = std::min(available, frames - produced);
      std::copy_n(src, static_cast<size_t>(n) * channels, clipBlock.data() + static_cast<size_t>(produced) * channels);
      produced += n;
      p.readFrame += n;
      if (p.readFrame == samples) {
        if (!loop) {
          p.Rewind();
          break;
        }
        p.readFrame = 0;
      }
      p.playhead = p.readFrame;
    }
    return produced;
  }

  // Converts up to `frames` frames of `p` at `ratio` into clipBlock; returns how many. A clip at the output
  // rate and pitch 1 is copied as it is. A playback that runs out stops and rewinds; a looping one wraps.
  int Pull(Playback& p, double ratio, bool loop, int frames) {
    if (ratio == 1.0 && !p.resampling) return Copy(p, loop, frames);
    if (!p.resampling) {
      // The resampler starts from the copied frames' end, with no history of them.
      p.resampler.Reset();
      p.resampling = true;
    }
    const AudioClip& clip = *p.clip;
    const int channels = clip.channels();
    int produced = 0;
    while (produced < frames) {
      if (p.readFrame == clip.samples() && loop && !p.ending) p.readFrame = 0;
      // Offering only what this block needs keeps the read position close to the playhead: a loop
      // switched off ends at this pass's end.
      const int needed = static_cast<int>((frames - produced) / ratio) + 1;
      int available = 0;
      const float* src = p.Frames(p.readFrame, &available);
      const int offered = std::min(available, needed);
      SincResampler::Step step;
      step.in = src;
      step.inFrames = offered;
      step.out = clipBlock.data() + static_cast<size_t>(produced) * channels;
      step.outFrames = frames - produced;
      step.ratio = ratio;
      // Once the resampler saw the end of the input it takes no more, even if loop is switched on.
      step.endOfInput = p.ending || (!loop && p.readFrame + offered == clip.samples());
      p.resampler.Process(step);
      p.readFrame += step.inUsed;
      produced += step.outMade;
      if (step.endOfInput && p.readFrame == clip.samples()) p.ending = true;
      // The read position runs ahead of the playhead, so a playhead past the end has wrapped with it.
      p.playhead += step.outMade / ratio;
      if (p.playhead >= clip.samples())
        p.playhead = p.ending ? clip.samples() - 1.0 : std::fmod(p.playhead, clip.samples());
      if (step.inUsed == 0 && step.outMade == 0) {
        if (p.ending) p.Rewind();
        break;
      }
    }
    return produced;
  }

  // Adds up to `frames` frames of `p` at `pitch` and `gain` to voiceBlock.
  void Mix(Playback& p, float pitch, bool loop, float gain, int outputRate, int outputChannels, int frames) {
    const double ratio = ConversionRatio(*p.clip, pitch, outputRate);
    const int produced = Pull(p, ratio, loop, frames);
    AddMapped(clipBlock.data(), p.clip->channels(), voiceBlock.data(), outputChannels, produced, gain);
  }

  // Appends `frames` frames of `block` (nullptr = silence) to the voice's output history.
  static void Remember(Voice& voice, const float* block, int frames, int outputChannels) {
    for (int f = 0; f < frames; ++f) {
      float* slot = voice.history.data() + static_cast<size_t>(voice.historyNext) * outputChannels;
      if (block)
        std::memcpy(slot, block + static_cast<size_t>(f) * outputChannels, sizeof(float) * outputChannels);
      else
        std::fill(slot, slot + outputChannels, 0.0f);
      voice.historyNext = (voice.historyNext + 1) % kOutputHistory;
    }
    voice.silentFrames = block ? 0 : std::min(voice.silentFrames + frames, kOutputHistory);
  }

  void RenderVoice(Voice& voice, float* out, int frames, int outputRate, int outputChannels) {
    const bool sounding = voice.main.active || std::any_of(voice.oneShots.begin(), voice.oneShots.end(),
                                                           [](const Playback& p) { return p.active; });
    if (!sounding) {
      // A history that is all zeros already stays the same; skipping it keeps idle voices free.
      if (voice.silentFrames < kOutputHistory) Remember(voice, nullptr, frames, outputChannels);
      return;
    }
    for (int done = 0; done < frames; done += kBlockFrames) {
      const int n = std::min(kBlockFrames, frames - done);
      std::fill(voiceBlock.begin(), voiceBlock.end(), 0.0f);
      if (voice.main.active)
        Mix(voice.main, voice.pitch, voice.loop, voice.volume * GroupGain(voice.main), outputRate, outputChannels, n);
      for (Playback& shot : voice.oneShots)
        if (shot.active)
          Mix(shot, voice.pitch, false, voice.volume * shot.gain * GroupGain(shot), outputRate, outputChannels, n);
      Remember(voice, voiceBlock.data(), n, outputChannels);
      float* dst = out + static_cast<size_t>(done) * outputChannels;
      for (int i = 0; i < n * outputChannels; ++i) dst[i] += voiceBlock[i];
    }
  }
};

Mixer::Mixer(int outputRate, int outputChannels)
    : outputRate_(outputRate), outputChannels_(outputChannels), state_(std::make_unique<State>()) {
  if (outputRate_ < 1 || outputChannels_ < 1) {
    LogWarning("AUDIO: invalid mixer output (" + std::to_string(outputRate) + " Hz, " +
               std::to_string(outputChannels) + " channels), using 48000 Hz stereo");
    outputRate_ = 48000;
    outputChannels_ = 2;
  }
  state_->clipBlock.resize(static_cast<size_t>(kBlockFrames) * 2);
  state_->voiceBlock.resize(static_cast<size_t>(kBlockFrames) * outputChannels_);
}

Mixer::~Mixer() = default;

VoiceId Mixer::CreateVoice() {
  std::lock_guard lock(state_->mutex);
  uint32_t index;
  if (!state_->freeSlots.empty()) {
    index = state_->freeSlots.back();
    state_->freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(state_->voices.size());
    state_->voices.emplace_back();
    state_->voices.back().history.resize(static_cast<size_t>(kOutputHistory) * outputChannels_);
  }
  Voice& voice = state_->voices[index];
  voice.alive = true;
  voice.pitch = 1.0f;
  voice.volume = 1.0f;
  voice.loop = false;
  std::fill(voice.history.begin(), voice.history.end(), 0.0f);
  voice.historyNext = 0;
  voice.silentFrames = kOutputHistory;
  return {index, voice.generation};
}

void Mixer::DestroyVoice(VoiceId id) {
  std::lock_guard lock(state_->mutex);
  Voice* voice = state_->Find(id);
  if (!voice) return;
  voice->main = Playback{};
  voice->oneShots.clear();
  voice->alive = false;
  if (++voice->generation == 0) voice->generation = 1;
  state_->freeSlots.push_back(id.index);
}

void Mixer::SetClip(VoiceId id, ClipPtr clip) {
  std::lock_guard lock(state_->mutex);
  Voice* voice = state_->Find(id);
  if (!voice) return;
  voice->main.Rewind();
  if (clip) state_->FitClip(clip);
  voice->main.stream.reset();
  voice->main.clip = std::move(clip);
}

ClipPtr Mixer::Clip(VoiceId id) const {
  std::lock_guard lock(state_->mutex);
  const Voice* voice = state_->Find(id);
  return voice ? voice->main.clip : nullptr;
}

void Mixer::Play(VoiceId id) {
  std::lock_guard lock(state_->mutex);
  Voice* voice = state_->Find(id);
  if (!voice) return;
  if (!voice->main.clip) {
    LogWarning("AUDIO: Play on a voice without a clip");
    return;
  }
  voice->main.Start(voice->main.clip);
  State::Tune(*voice, outputRate_);
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(state_->mutex);
  if (Voice* voice = state_->Find(id)) voice->main.Rewind();
}

void Mixer::SetPitch(VoiceId id, float pitch) {
  if (std::isnan(pitch)) return;
  std::lock_guard lock(state_->mutex);
  if (Voice* voice = state_->Find(id)) {
    voice->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    State::Tune(*voice, outputRate_);
  }
}

float Mixer::Pitch(VoiceId id) const {
  std::lock_guard lock(state_->mutex);
  const Voice* voice = state_->Find(id);
  return voice ? voice->pitch : 1.0f;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(state_->mutex);
  if (Voice* voice = state_->Find(id)) voice->loop = loop;
}

bool Mixer::Loop(VoiceId id) const {
  std::lock_guard lock(state_->mutex);
  const Voice* voice = state_->Find(id);
  return voice && voice->loop;
}

void Mixer::SetVolume(VoiceId id, float volume) {
  if (std::isnan(volume)) return;
  std::lock_guard lock(state_->mutex);
  if (Voice* voice = state_->Find(id)) voice->volume = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::Volume(VoiceId id) const {
  std::lock_guard lock(state_->mutex);
  const Voice* voice = state_->Find(id);
  return voice ? voice->volume : 1.0f;
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(state_->mutex);
  const Voice* voice = state_->Find(id);
  return voice && voice->main.active;
}

int Mixer::TimeSamples(VoiceId id) const {
  std::lock_guard lock(state_->mutex);
  const Voice* voice = state_->Find(id);
  return voice && voice->main.active ? static_cast<int>(voice->main.playhead) : 0;
}

void Mixer::PlayOneShot(VoiceId id, ClipPtr clip, float volumeScale) {
  std::lock_guard lock(state_->mutex);
  Voice* voice = state_->Find(id);
  if (!voice) return;
  if (!clip) {
    LogWarning("AUDIO: PlayOneShot without a clip");
    return;
  }
  state_->FitClip(clip);
  // Finished one-shots give their clips back here rather than on the audio thread, which must not free.
  Playback* slot = nullptr;
  for (Playback& shot : voice->oneShots) {
    if (shot.active) continue;
    shot.clip.reset();
    shot.stream.reset();
    if (!slot) slot = &shot;
  }
  if (!slot) slot = &voice->oneShots.emplace_back();
  slot->gain = std::max(0.0f, volumeScale);
  slot->Start(std::move(clip));
  State::Tune(*voice, outputRate_);
}

void Mixer::RunLocked(const std::function<void()>& work) {
  std::lock_guard lock(state_->mutex);
  work();
}

void Mixer::SetMusicVolume(float volume) {
  if (std::isnan(volume)) return;
  std::lock_guard lock(state_->mutex);
  state_->musicGain = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetSoundVolume(float volume) {
  if (std::isnan(volume)) return;
  std::lock_guard lock(state_->mutex);
  state_->soundGain = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::musicVolume() const {
  std::lock_guard lock(state_->mutex);
  return state_->musicGain;
}

float Mixer::soundVolume() const {
  std::lock_guard lock(state_->mutex);
  return state_->soundGain;
}

void Mixer::Render(float* out, int frames) {
  if (!out || frames <= 0) return;
  const size_t values = static_cast<size_t>(frames) * outputChannels_;
  std::fill(out, out + values, 0.0f);
  // The lock is taken per voice, so the main thread waits for one voice's resampling at most.
  for (size_t i = 0;; ++i) {
    std::lock_guard lock(state_->mutex);
    if (i >= state_->voices.size()) break;
    Voice& voice = state_->voices[i];
    if (voice.alive) state_->RenderVoice(voice, out, frames, outputRate_, outputChannels_);
  }
  for (size_t i = 0; i < values; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::GetOutputData(VoiceId id, float* out, int count, int channel) const {
  if (!out || count <= 0) return;
  std::fill(out, out + count, 0.0f);
  if (channel < 0 || channel >= outputChannels_) {
    LogWarning("AUDIO: GetOutputData of channel " + std::to_string(channel) + " of a " +
               std::to_string(outputChannels_) + "-channel mixer");
    return;
  }
  std::lock_guard lock(state_->mutex);
  const Voice* voice = state_->Find(id);
  if (!voice) return;
  const int kept = std::min(count, kOutputHistory);
  float* dst = out + (count - kept);
  for (int i = 0; i < kept; ++i) {
    const int frame = (voice->historyNext - kept + i + kOutputHistory) % kOutputHistory;
    dst[i] = voice->history[static_cast<size_t>(frame) * outputChannels_ + channel];
  }
}

}  // namespace eng
