// SPDX-License-Identifier: MIT
#include "engine/microphone.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

namespace eng {
namespace {
// Records from capture devices into audio clips, at most one recording per device, kept in
// recordings_ under the device's name. Start opens the device and returns the still empty mono
// clip at once; Update then copies samples into that same clip until it is full or, when looping,
// round and round. Recordings that end early, fill up or are taken over have their device closed
// and their entry dropped before the observer hears of it.
constexpr int kMaxLengthSec = 3600;
constexpr int kLowestRate = kLowestCaptureRate;
constexpr int kHighestRate = kHighestCaptureRate;
// An hour at 48 kHz (690 MB of samples): longer or faster recordings would exhaust memory.
constexpr long long kMostSamples = 3600LL * 48000;
}  // namespace

// A null backend is swapped for the no-capture device, so the other methods use backend_
// unchecked.
Microphone::Microphone(std::unique_ptr<CaptureBackend> backend)
    : backend_(backend ? std::move(backend) : CreateNoCaptureDevice()) {}

// Devices still recording are closed without telling the observer.
Microphone::~Microphone() {
  for (const auto& [device, recording] : recordings_) backend_->Close(device);
}

std::vector<std::string> Microphone::devices() const {
  if (!enabled_) return {};
  return backend_->Devices();
}

void Microphone::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Once disabled, Resolve finds no device, so End could no longer reach a running recording.
  if (!enabled) EndAll();
  enabled_ = enabled;
}

// An empty name picks the first listed device. The result "" means none matched; Start refuses it,
// so it is never a key and lookups with it simply miss.
std::string Microphone::Resolve(const std::string& device) const {
  const std::vector<std::string> names = devices();
  if (names.empty()) return "";
  if (device.empty()) return names.front();
  return std::find(names.begin(), names.end(), device) != names.end() ? device : "";
}

// Either pointer may be null; an unknown device reports 0 for both.
void Microphone::GetDeviceCaps(const std::string& device, int* minFreq, int* maxFreq) const {
  int lo = 0, hi = 0;
  if (const std::string name = Resolve(device); !name.empty())
    backend_->Caps(name, &lo, &hi);
  else
    LogWarning("AUDIO: no microphone '" + device + "'");
  if (minFreq) *minFreq = lo;
  if (maxFreq) *maxFreq = hi;
}

ClipPtr Microphone::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
  const std::string name = Resolve(device);
  if (name.empty()) {
    LogWarning("AUDIO: cannot record, no microphone '" + device + "'");
    return nullptr;
  }
  if (lengthSec < 1 || lengthSec > kMaxLengthSec || frequency < kLowestRate || frequency > kHighestRate ||
      static_cast<long long>(lengthSec) * frequency > kMostSamples) {
    LogWarning("AUDIO: cannot record " + std::to_string(lengthSec) + " s at " + std::to_string(frequency) +
               " Hz (1.." + std::to_string(kMaxLengthSec) + " s at " + std::to_string(kLowestRate) + ".." +
               std::to_string(kHighestRate) + " Hz, at most an hour at 48000 Hz)");
    return nullptr;
  }
  // Taking over: the old clip keeps what it had and stops filling.
  End(name);
  // The earlier recording has ended by now, so a failed open leaves the device idle, whereas the
  // refusals above leave it running.
  if (!backend_->Open(name, frequency)) {
    LogWarning("AUDIO: cannot open microphone '" + name + "' at " + std::to_string(frequency) + " Hz");
    return nullptr;
  }
  // The product fits an int: the check above caps it at 172,800,000.
  auto clip = std::make_shared<AudioClip>("Microphone", 1, frequency, lengthSec * frequency);
  recordings_[name] = Recording{clip, loop, 0, false};
  if (observer_) observer_({true, name, loop, lengthSec, frequency});
  return clip;
}

void Microphone::End(const std::string& device) {
  auto it = recordings_.find(Resolve(device));
  if (it == recordings_.end()) return;
  backend_->Close(it->first);
  // Copied because erase destroys the key.
  const std::string name = it->first;
  recordings_.erase(it);
  NotifyEnded(name);
}

void Microphone::NotifyEnded(const std::string& device) const {
  if (observer_) observer_({false, device, false, 0, 0});
}

void Microphone::EndAll() {
  // Names are gathered first, so the observer runs only after the walk over recordings_ is over.
  std::vector<std::string> ended;
  for (const auto& [device, recording] : recordings_) {
    backend_->Close(device);
    ended.push_back(device);
  }
  recordings_.clear();
  for (const std::string& device : ended) NotifyEnded(device);
}

void Microphone::ReplaceBackend(std::unique_ptr<CaptureBackend> backend) {
  // Must come first: the devices are closed on the backend that opened them.
  EndAll();
  backend_ = backend ? std::move(backend) : CreateNoCaptureDevice();
}

bool Microphone::IsRecording(const std::string& device) const {
  return recordings_.count(Resolve(device)) > 0;
}

int Microphone::GetPosition(const std::string& device) const {
  auto it = recordings_.find(Resolve(device));
  return it == recordings_.end() ? 0 : it->second.position;
}

void Microphone::Update(double seconds) {
  backend_->Advance(seconds);
  for (auto it = recordings_.begin(); it != recordings_.end();) {
    if (Fill(it->first, it->second)) {
      ++it;
    } else {
      backend_->Close(it->first);
      const std::string name = it->first;
      it = recordings_.erase(it);
      NotifyEnded(name);
    }
  }
}

bool Microphone::Fill(const std::string& device, Recording& recording) {
  AudioClip& clip = *recording.clip;
  for (;;) {
    const int room = clip.samples() - recording.position;
    if (room == 0 && !recording.loop) return false;
    const int count = backend_->Read(device, clip.data() + recording.position, room);
    if (count == 0) return true;
    // Silencing comes first in the condition, so it still runs after the single warning per
    // recording.
    if (SilenceNonFinite(clip.data() + recording.position, static_cast<size_t>(count)) > 0 && !recording.warnedNonFinite) {
      recording.warnedNonFinite = true;
      LogWarning("AUDIO: microphone '" + device + "' sends samples that are not numbers; they are recorded as silence");
    }
    recording.position += count;
    // With 48000 samples and position 47000, a read of 1000 wraps a loop to 0; otherwise the next
    // pass finds no room and returns false.
    if (recording.position == clip.samples() && recording.loop) recording.position = 0;
  }
}

}  // namespace eng
