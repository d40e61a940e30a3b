// SPDX-License-Identifier: MIT
// WAV files as sounds and as the headless microphone read them.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio_clip.h"
#include "engine/microphone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One in-memory file, rewritten for every input: no disk traffic.
  static const int fd = memfd_create("fuzz.wav", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  if (eng::ClipPtr clip = eng::LoadAudioClip(path)) (void)clip->samples();
  if (eng::ClipPtr streamed = eng::OpenStreamedAudioClip(path)) (void)streamed->length();
  if (auto mic = eng::CreateWavCapture(path)) {
    eng::Microphone microphone(std::move(mic));
    if (auto recording = microphone.Start("", false, 1, 16000)) (void)recording->samples();
  }
  return 0;
}
