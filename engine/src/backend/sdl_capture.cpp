// SPDX-License-Identifier: MIT
#include <algorithm>
#include <map>
#include <mutex>

#include <SDL.h>

#include "backend/capture_ring.h"
#include "backend/quiet_alsa.h"
#include "engine/backend.h"
#include "engine/log.h"

namespace eng {

namespace {

// At most this many seconds wait unread; older samples are dropped (nobody is reading).
constexpr int kMaxQueuedSeconds = 10;

// Keeps one Stream per open device, keyed by its name. SDL's audio thread fills the stream's ring
// through Receive and Read drains it, both under the stream's mutex. If audio cannot start,
// Devices stays empty and each Open fails as an unknown name.
class SdlCapture : public CaptureBackend {
 public:
  SdlCapture() {
    backend::SilenceAlsaMessages();
    audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioReady_) LogInfo(std::string("AUDIO: no capture devices: ") + SDL_GetError());
  }
  ~SdlCapture() override {
    // Devices close before their streams are destroyed, because the callbacks hold raw Stream
    // pointers, and the subsystem goes last.
    for (auto& [name, stream] : streams_) SDL_CloseAudioDevice(stream->device);
    streams_.clear();
    // Balances only an initialisation that succeeded; SDL counts these calls.
    if (audioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::vector<std::string> Devices() const override {
    std::vector<std::string> names;
    if (!audioReady_) return names;
    // The argument 1 asks for capture devices. A count of -1, meaning unknown, simply skips the
    // loop.
    int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
      if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.push_back(name);
    return names;
  }

  void Caps(const std::string&, int* minFreq, int* maxFreq) const override {
    *minFreq = *maxFreq = 0;  // SDL converts to any rate
  }

  bool Open(const std::string& device, int frequency) override {
    // Reopening starts with an empty ring. The old stream is gone even if the steps below fail.
    Close(device);
    std::vector<std::string> names = Devices();
    auto found = std::find(names.begin(), names.end(), device);
    if (found == names.end()) {
      LogWarning("AUDIO: no capture device named '" + device + "'");
      return false;
    }
    // One channel, so 48000 Hz reserves 480000 samples.
    auto stream = std::make_unique<Stream>(static_cast<size_t>(frequency) * kMaxQueuedSeconds);
    SDL_AudioSpec want{};
    want.freq = frequency;
    // Receive casts the bytes to float, so this format has to stay in step with it.
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Stream::Receive;
    want.userdata = stream.get();
    // The first listed device is the default: opened without a name it follows the system's choice.
    const char* name = found == names.begin() ? nullptr : device.c_str();
    // With no place given for an obtained spec, SDL converts to the wanted one, so the callback
    // gets the rate and format asked for.
    stream->device = SDL_OpenAudioDevice(name, 1, &want, nullptr, 0);
    // On failure the stream is dropped here and never enters the map.
    if (stream->device == 0) {
      LogWarning("AUDIO: cannot open capture device '" + device + "': " + SDL_GetError());
      return false;
    }
    // SDL opens devices paused; no samples arrive until this call.
    SDL_PauseAudioDevice(stream->device, 0);
    // Moving the unique_ptr leaves the Stream at the same address, so the userdata pointer stays
    // valid.
    streams_[device] = std::move(stream);
    return true;
  }

  void Close(const std::string& device) override {
    auto it = streams_.find(device);
    if (it == streams_.end()) return;
    SDL_CloseAudioDevice(it->second->device);  // no callback runs after this returns
    streams_.erase(it);
  }

  int Read(const std::string& device, float* out, int maxCount) override {
    auto it = streams_.find(device);
    if (it == streams_.end() || maxCount <= 0) return 0;
    Stream& s = *it->second;
    // Keeps Receive from writing while samples are taken out.
    std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<int>(s.samples.Read(out, static_cast<size_t>(maxCount)));
  }

  void Advance(double) override {}  // the device keeps its own time

 private:
  struct Stream {
    explicit Stream(size_t capacity) : samples(capacity) {}
    SDL_AudioDeviceID device = 0;
    std::mutex mutex;
    CaptureRing samples;  // made at Open: the audio thread only copies into it

    // On SDL's audio thread.
    static void Receive(void* self, Uint8* data, int bytes) {
      auto* s = static_cast<Stream*>(self);
      std::lock_guard<std::mutex> lock(s->mutex);
      // SDL gives a length in bytes: 2048 bytes are 512 samples.
      s->samples.Write(reinterpret_cast<const float*>(data), static_cast<size_t>(bytes) / sizeof(float));
    }
  };

  bool audioReady_ = false;
  std::map<std::string, std::unique_ptr<Stream>> streams_;
};

}  // namespace

std::unique_ptr<CaptureBackend> CreateSdlCapture() { return std::make_unique<SdlCapture>(); }

}  // namespace eng
