// SPDX-License-Identifier: MIT
#include <SDL.h>

#include <cstring>
#include <mutex>

#include "backend/quiet_alsa.h"
#include "engine/backend.h"
#include "engine/log.h"
#include "engine/mixer.h"

namespace eng {

struct AudioOutput::Pull {
  std::mutex mutex;
  Mixer* mixer;
};

namespace {

// Frames per device buffer, smallest first: 512 frames (10.7 ms at 48 kHz) keep a button's click within
// a frame of the touch; a device that refuses them gets the larger buffer, which it plays without gaps.
constexpr int kBufferFrames[] = {512, 1024};

void PullMixer(void* pull, Uint8* stream, int bytes) {
  auto* p = static_cast<AudioOutput::Pull*>(pull);
  std::lock_guard lock(p->mutex);
  if (!p->mixer) {
    std::memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  p->mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * p->mixer->outputChannels()));
}

}  // namespace

void KeepAudioUntilExit() {
  backend::SilenceAlsaMessages();
  SDL_InitSubSystem(SDL_INIT_AUDIO);  // never quit; on a failure the speakers and microphone say why
}

std::unique_ptr<AudioOutput> AudioOutput::Open(Mixer& mixer) {
  backend::SilenceAlsaMessages();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning(std::string("AUDIO: no sound output (") + SDL_GetError() + "); playing on silently");
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = mixer.outputRate();
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(mixer.outputChannels());
  // Never freed: the device pulls it until the process ends.
  auto* pull = new Pull{{}, &mixer};
  want.callback = PullMixer;
  want.userdata = pull;
  SDL_AudioSpec got{};
  SDL_AudioDeviceID device = 0;
  for (int frames : kBufferFrames) {
    want.samples = static_cast<Uint16>(frames);
    // No changes allowed: SDL converts to whatever the device plays, the mixer keeps its format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device != 0) break;
  }
  if (device == 0) {
    LogWarning(std::string("AUDIO: no sound output (") + SDL_GetError() + "); playing on silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    delete pull;
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<AudioOutput>(new AudioOutput(pull, got.samples));
}

AudioOutput::~AudioOutput() {
  std::lock_guard lock(pull_->mutex);  // waits for a running callback: the mixer may go after this
  pull_->mixer = nullptr;
}

}  // namespace eng
