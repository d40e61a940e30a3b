// SPDX-License-Identifier: MIT
#include "engine/mixer.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "audio/clip_stream.h"
#include "audio/sinc_resampler.h"
#include "engine/log.h"
#include "engine/std_compat.h"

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
  std::vector<float> history;  // ring of historyFrames output frames; empty unless a reader asked
  int historyFrames = 0;
  int historyNext = 0;   // ring frame the next output frame goes to
  int silentFrames = 0;  // frames since the voice last sounded, counted up to the ring's length
};

// Output frames per clip frame, within the resampler's limits.
double ConversionRatio(const AudioClip& clip, float pitch, int outputRate) {
  return std::clamp(outputRate / (clip.frequency() * static_cast<double>(pitch)), kMinRatio, kMaxRatio);
}

// Adds `frames` frames of `src` times `gain` to `dst`. Output channel k takes source channel k mod the
// source's count, so a mono clip plays on every channel; a mono output hears the average of all channels.
// The common layouts get loops of their own, which the compiler vectorises.
void AddMapped(const float* src, int srcChannels, float* dst, int dstChannels, int frames, float gain) {
  if (srcChannels == dstChannels) {
    const int values = frames * dstChannels;
    for (int i = 0; i < values; ++i) dst[i] += src[i] * gain;
    return;
  }
  if (srcChannels == 1) {
    for (int f = 0; f < frames; ++f) {
      const float s = src[f] * gain;
      for (int c = 0; c < dstChannels; ++c) dst[f * dstChannels + c] += s;
    }
    return;
  }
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

// A level above the knee bends along tanh towards the ceiling: slope 1 at the knee, so the curve has no
// corner, and no gain is carried from frame to frame, so nothing pumps after a loud moment.
float Bend(float level) {
  constexpr float kRange = Mixer::kOutputCeiling - Mixer::kLimiterKnee;
  return Mixer::kLimiterKnee + kRange * std::tanh((level - Mixer::kLimiterKnee) / kRange);
}

// The output stage: frames within the knee pass as they are; a louder frame is scaled as a whole (its
// channels keep their balance) to its bent peak. A sample that is not finite becomes silence.
void Limit(float* out, int frames, int channels) {
  // Mostly nothing is over: one pass that the compiler vectorises says so. As bits, a magnitude orders
  // like the number, and NaN and infinity lie above every finite one.
  const size_t values = static_cast<size_t>(frames) * channels;
  const uint32_t knee = BitCast<uint32_t>(Mixer::kLimiterKnee);
  uint32_t loudest = 0;
  for (size_t i = 0; i < values; ++i) loudest = std::max(loudest, BitCast<uint32_t>(out[i]) & 0x7fffffffu);
  if (loudest <= knee) return;
  for (int f = 0; f < frames; ++f) {
    float* frame = out + static_cast<size_t>(f) * channels;
    bool within = true;
    for (int c = 0; c < channels; ++c) within &= std::fabs(frame[c]) <= Mixer::kLimiterKnee;  // false for NaN
    if (within) continue;
    float peak = 0;
    for (int c = 0; c < channels; ++c) {
      if (!std::isfinite(frame[c])) frame[c] = 0;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    if (peak <= Mixer::kLimiterKnee) continue;
    const float bent = Bend(peak);
    const float gain = bent / peak;
    // The loudest channel lands on the curve exactly, so a louder frame is never heard quieter.
    for (int c = 0; c < channels; ++c)
      frame[c] = std::fabs(frame[c]) == peak ? std::copysign(bent, frame[c]) : std::clamp(frame[c] * gain, -bent, bent);
  }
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

  // Makes the filters of the voice's resampling playbacks for its pitch here, off the audio thread. A
  // playback that never resamples never gets the resampler's buffers.
  static void Tune(Voice& voice, int outputRate) {
    auto tune = [&](Playback& p) {
      if (!p.active) return;
      const double ratio = ConversionRatio(*p.clip, voice.pitch, outputRate);
      if (ratio == 1.0 && !p.resampling) return;
      if (p.resamplerChannels != p.clip->channels()) {
        p.resampler.Prepare(p.clip->channels());
        p.resamplerChannels = p.clip->channels();
      }
      p.resampler.Tune(ratio);
    };
    tune(voice.main);
    for (Playback& shot : voice.oneShots) tune(shot);
  }

  // Grows the block a clip resamples into, so that Render never has to.
  void FitClip(const ClipPtr& clip) {
    const size_t needed = static_cast<size_t>(kBlockFrames) * clip->channels();
    if (clipBlock.size() < needed) clipBlock.resize(needed);
  }

  // Adds up to `frames` frames of `p` times `gain` to `dst` straight from the clip: a voice at the
  // output's rate and pitch 1 is a gain and an add. A playback that runs out stops and rewinds; a looping
  // one wraps.
  static void AddUnconverted(Playback& p, bool loop, float gain, float* dst, int dstChannels, int frames) {
    const int samples = p.clip->samples();
    const int channels = p.clip->channels();
    int produced = 0;
    while (produced < frames) {
      int available = 0;
      const float* src = p.Frames(p.readFrame, &available);
      const int n = std::min(available, frames - produced);
      AddMapped(src, channels, dst + static_cast<size_t>(produced) * dstChannels, dstChannels, n, gain);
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
  }

  // Moves `p` on by `frames` output frames without making them: what nobody can hear costs no mixing.
  // A resampling playback resumes from its playhead afresh, as if it had been started there.
  static void Skip(Playback& p, double ratio, bool loop, int frames) {
    const int samples = p.clip->samples();
    if (ratio == 1.0 && !p.resampling) {
      int next = p.readFrame + frames;
      if (next >= samples) {
        if (!loop) return p.Rewind();
        next %= samples;
      }
      p.readFrame = next;
      p.playhead = next;
      return;
    }
    double head = p.playhead + frames / ratio;
    if (head >= samples) {
      if (!loop || p.ending) return p.Rewind();
      head = std::fmod(head, samples);
    }
    p.playhead = head;
    p.readFrame = static_cast<int>(head);
    p.resampling = false;
    p.ending = false;
  }

  // Converts up to `frames` frames of `p` at `ratio` into clipBlock; returns how many. A playback that
  // runs out stops and rewinds; a looping one wraps.
  int Pull(Playback& p, double ratio, bool loop, int frames) {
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

  // Adds up to `frames` frames of `p` at `pitch` and `gain` to `dst`; false when the gain is 0 and the
  // playback only moved on. Only resampling goes through clipBlock, a block at a time.
  bool Mix(Playback& p, float pitch, bool loop, float gain, int outputRate, float* dst, int dstChannels, int frames) {
    const double ratio = ConversionRatio(*p.clip, pitch, outputRate);
    if (gain == 0) {
      Skip(p, ratio, loop, frames);
      return false;
    }
    if (ratio == 1.0 && !p.resampling) {
      AddUnconverted(p, loop, gain, dst, dstChannels, frames);
      return true;
    }
    for (int done = 0; done < frames && p.active; done += kBlockFrames) {
      const int produced = Pull(p, ratio, loop, std::min(kBlockFrames, frames - done));
      AddMapped(clipBlock.data(), p.clip->channels(), dst + static_cast<size_t>(done) * dstChannels, dstChannels,
                produced, gain);
    }
    return true;
  }

  // Appends `frames` frames of `block` (nullptr = silence) to the voice's output history, if it keeps one.
  static void Remember(Voice& voice, const float* block, int frames, int outputChannels) {
    const int kept = voice.historyFrames;
    // A history that is all zeros already stays the same; skipping it keeps idle voices free.
    if (kept == 0 || (!block && voice.silentFrames >= kept)) return;
    int left = std::min(frames, kept);
    if (block) block += static_cast<size_t>(frames - left) * outputChannels;
    while (left > 0) {
      const int n = std::min(left, kept - voice.historyNext);
      float* slot = voice.history.data() + static_cast<size_t>(voice.historyNext) * outputChannels;
      const size_t values = static_cast<size_t>(n) * outputChannels;
      if (block) {
        std::memcpy(slot, block, sizeof(float) * values);
        block += values;
      } else {
        std::fill_n(slot, values, 0.0f);
      }
      voice.historyNext = voice.historyNext + n == kept ? 0 : voice.historyNext + n;
      left -= n;
    }
    voice.silentFrames = block ? 0 : std::min(voice.silentFrames + frames, kept);
  }

  void RenderVoice(Voice& voice, float* out, int frames, int outputRate, int outputChannels) {
    const bool sounding = voice.main.active || std::any_of(voice.oneShots.begin(), voice.oneShots.end(),
                                                           [](const Playback& p) { return p.active; });
    if (!sounding) return Remember(voice, nullptr, frames, outputChannels);
    // A voice whose output nobody reads back goes straight into the mix, each clip in one go.
    if (voice.historyFrames == 0) {
      if (voice.main.active)
        Mix(voice.main, voice.pitch, voice.loop, voice.volume * GroupGain(voice.main), outputRate, out,
            outputChannels, frames);
      for (Playback& shot : voice.oneShots)
        if (shot.active)
          Mix(shot, voice.pitch, false, voice.volume * shot.gain * GroupGain(shot), outputRate, out, outputChannels,
              frames);
      return;
    }
    // One that is read back is mixed a block at a time into a block of its own, then remembered.
    for (int done = 0; done < frames; done += kBlockFrames) {
      const int n = std::min(kBlockFrames, frames - done);
      float* mixed = out + static_cast<size_t>(done) * outputChannels;
      float* dst = voiceBlock.data();
      std::fill_n(dst, static_cast<size_t>(n) * outputChannels, 0.0f);
      bool heard = false;
      if (voice.main.active)
        heard |= Mix(voice.main, voice.pitch, voice.loop, voice.volume * GroupGain(voice.main), outputRate, dst,
                     outputChannels, n);
      for (Playback& shot : voice.oneShots)
        if (shot.active)
          heard |= Mix(shot, voice.pitch, false, voice.volume * shot.gain * GroupGain(shot), outputRate, dst,
                       outputChannels, n);
      Remember(voice, heard ? dst : nullptr, n, outputChannels);
      if (heard)
        for (int i = 0; i < n * outputChannels; ++i) mixed[i] += dst[i];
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
  }
  Voice& voice = state_->voices[index];
  voice.alive = true;
  voice.pitch = 1.0f;
  voice.volume = 1.0f;
  voice.loop = false;
  return {index, voice.generation};
}

void Mixer::DestroyVoice(VoiceId id) {
  std::lock_guard lock(state_->mutex);
  Voice* voice = state_->Find(id);
  if (!voice) return;
  voice->main = Playback{};
  voice->oneShots.clear();
  voice->history = {};
  voice->historyFrames = voice->historyNext = voice->silentFrames = 0;
  voice->alive = false;
  if (++voice->generation == 0) voice->generation = 1;
  state_->freeSlots.push_back(id.index);
}

void Mixer::SetClip(VoiceId id, ClipPtr clip) {
  // Here, outside the lock and off the audio thread, which must never wait for a file.
  if (clip) clip->Decode();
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
  if (clip) clip->Decode();  // as in SetClip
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
  Limit(out, frames, outputChannels_);
}

void Mixer::KeepOutputHistory(VoiceId id, int frames) {
  frames = std::clamp(frames, 0, kOutputHistory);
  std::lock_guard lock(state_->mutex);
  Voice* voice = state_->Find(id);
  if (!voice || frames == voice->historyFrames) return;
  voice->history.assign(static_cast<size_t>(frames) * outputChannels_, 0.0f);
  voice->history.shrink_to_fit();
  voice->historyFrames = frames;
  voice->historyNext = 0;
  voice->silentFrames = frames;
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
  const int ring = voice->historyFrames;
  const int kept = std::min(count, ring);
  float* dst = out + (count - kept);
  int frame = voice->historyNext - kept;
  if (frame < 0) frame += ring;
  for (int i = 0; i < kept; ++i) {
    dst[i] = voice->history[static_cast<size_t>(frame) * outputChannels_ + channel];
    if (++frame == ring) frame = 0;
  }
}

}  // namespace eng
