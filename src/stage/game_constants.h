// SPDX-License-Identifier: MIT
#pragma once
// Values of the talk-back loop.
#include <string_view>

namespace bibo {

class GameConstants {
 public:
  GameConstants() = delete;

  static constexpr std::string_view PlayerTag = "Player";
  static constexpr std::string_view GameControllerTag = "GameController";
  static constexpr std::string_view MecanimTalk = "Talk";  // also fired for dancing
  static constexpr std::string_view MecanimListen = "Listen";
  static constexpr std::string_view MecanimIdle = "Idle";
  static constexpr std::string_view MicrophoneDeviceName = "";  // the default microphone
  static constexpr int IdleRecordingLength = 1;                 ///< s, looping while waiting
  static constexpr int RecordingLength = 6;                     ///< s of listening, and of talking
  static constexpr int RecordingFrequency = 44100;              ///< Hz
  static constexpr int SampleDataLength = 1024;                 ///< samples per loudness measurement
  static constexpr float SoundThreshold = 0.012f;               ///< mean absolute sample (full scale 1.0)
};

}  // namespace bibo
