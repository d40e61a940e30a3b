// SPDX-License-Identifier: MIT
#pragma once
// Microphone recording into clips, over a capture backend: one per platform, plus headless twins whose
// clocks run on frame time so that recordings are deterministic.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"

namespace eng {

/// A source of captured mono samples. The main thread drives it: Advance once per frame, then Read.
class CaptureBackend {
 public:
  virtual ~CaptureBackend() = default;
  /// Device names; empty = no microphone (an ordinary state).
  virtual std::vector<std::string> Devices() const = 0;
  /// Rates the device supports, in Hz; both 0 when it supports any rate.
  virtual void Caps(const std::string& device, int* minFreq, int* maxFreq) const = 0;
  /// Starts capturing mono samples at `frequency` Hz from now on (reopening restarts); false on failure.
  virtual bool Open(const std::string& device, int frequency) = 0;
  /// Stops capturing and drops what was not read.
  virtual void Close(const std::string& device) = 0;
  /// Moves up to `maxCount` captured samples into `out`, oldest first; returns how many.
  virtual int Read(const std::string& device, float* out, int maxCount) = 0;
  /// Advances the device clock by `seconds` of frame time; a real device has its own clock and ignores it.
  virtual void Advance(double seconds) = 0;
  /// Asks the user for the microphone where a platform asks (a browser); elsewhere access is decided
  /// already and this does nothing. The answer shows in Devices() later.
  virtual void RequestAccess() {}
};

/// Lists no device.
std::unique_ptr<CaptureBackend> CreateNoCaptureDevice();
/// One device ("Headless Silent Microphone") that hears silence; caps 0/0.
std::unique_ptr<CaptureBackend> CreateSilenceCapture();
/// One device ("Headless WAV Microphone") that hears the file mixed down to mono from the start of the
/// run (clock 0 until the first Advance), then silence; caps min = max = the file's rate.
/// nullptr and a warning when the file cannot be loaded.
inline constexpr int kLowestCaptureRate = 8000;     ///< Hz
inline constexpr int kHighestCaptureRate = 192000;  ///< Hz

/// nullptr when the file cannot be read or its rate is outside 8000..192000 Hz (the reason in *error
/// when given, and in a warning).
std::unique_ptr<CaptureBackend> CreateWavCapture(const std::string& wavPath, std::string* error = nullptr);

/// Records capture devices into clips. Device "" is the default device, the first one listed.
class Microphone {
 public:
  explicit Microphone(std::unique_ptr<CaptureBackend> backend);
  ~Microphone();
  Microphone(const Microphone&) = delete;
  Microphone& operator=(const Microphone&) = delete;

  /// No device while the microphone is switched off.
  std::vector<std::string> devices() const;
  /// Switched off, the microphone lists no device and records nothing, whatever the backend hears; the
  /// recordings running end. On by default.
  void SetEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  /// Asks the user for the microphone where the platform asks (see CaptureBackend::RequestAccess).
  void RequestAccess() {
    if (enabled_) backend_->RequestAccess();
  }
  /// Rates in Hz the device supports, both 0 for any rate (and for an unknown device, with a warning).
  void GetDeviceCaps(const std::string& device, int* minFreq, int* maxFreq) const;
  /// Starts recording into a new clip of lengthSec*frequency mono samples named "Microphone"; with loop
  /// the recording wraps and overwrites the start. A new Start on a device that is recording takes it over
  /// (the old recording ends). nullptr (and a warning) when the device does not exist, the length is not
  /// 1..3600 s, the frequency not 8000..192000 Hz, or the recording longer than an hour at 48000 Hz.
  ClipPtr Start(const std::string& device, bool loop, int lengthSec, int frequency);
  /// Ends the device's recording; its clip keeps what was recorded.
  void End(const std::string& device);
  /// False once a recording without loop has filled its clip.
  bool IsRecording(const std::string& device) const;
  /// Write position in samples; 0 when not recording.
  int GetPosition(const std::string& device) const;
  /// Called by the engine once per frame with the unscaled frame time: advances the device clock and
  /// moves what it captured into the recording clip. Must also be called while nothing records.
  void Update(double seconds);
  /// Another capture backend, as when a microphone is plugged in or pulled out: every recording ends
  /// (its clip keeps what it had).
  void ReplaceBackend(std::unique_ptr<CaptureBackend> backend);

  /// A recording began (with its settings) or ended (End, a full clip without loop, or a new backend).
  struct RecordingEvent {
    bool started = false;
    std::string device;  ///< the device's own name
    bool loop = false;
    int lengthSec = 0;
    int frequency = 0;  ///< Hz
  };
  /// Hears every RecordingEvent (the engine writes them to the trace); nullptr for none.
  void SetRecordingObserver(std::function<void(const RecordingEvent&)> observer) { observer_ = std::move(observer); }

 private:
  struct Recording {
    ClipPtr clip;
    bool loop = false;
    int position = 0;
    bool warnedNonFinite = false;  // a device sending bad samples is named once per recording
  };
  // The device's own name ("" = the default device), or "" when there is no such device.
  std::string Resolve(const std::string& device) const;
  // Fills the recording from the backend; false once a recording without loop is full.
  bool Fill(const std::string& device, Recording& recording);

  void NotifyEnded(const std::string& device) const;
  /// Every recording ends; each clip keeps what it had.
  void EndAll();

  std::unique_ptr<CaptureBackend> backend_;
  std::map<std::string, Recording> recordings_;
  std::function<void(const RecordingEvent&)> observer_;
  bool enabled_ = true;
};

}  // namespace eng
