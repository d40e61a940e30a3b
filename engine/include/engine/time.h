// SPDX-License-Identifier: MIT
#pragma once
// Frame time. Game time is scaled by the time scale; unscaled time is wall-clock frame time (in
// headless runs the fixed frame step).

namespace eng {

class Time {
 public:
  /// Game seconds since the engine started (stands still at time scale 0).
  float time() const { return static_cast<float>(time_); }
  double timePrecise() const { return time_; }
  /// Game seconds of this frame.
  float deltaTime() const { return static_cast<float>(delta_); }
  double deltaTimePrecise() const { return delta_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float timeScale() const { return timeScale_; }
  long frameCount() const { return frame_; }
  /// Frames per second the app aims for (the desktop loop paces itself to it).
  int targetFrameRate() const { return targetFrameRate_; }

 private:
  friend class Engine;
  double time_ = 0, delta_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0;
  float timeScale_ = 1;
  long frame_ = -1;
  int targetFrameRate_ = 30;
};

}  // namespace eng
