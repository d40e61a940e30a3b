// SPDX-License-Identifier: MIT
#pragma once
// The scheduler: calls of public handlers by name after a delay (once or repeating), routines waiting
// for seconds, a frame or the end of the frame, and removals asked for after a delay. Everything it
// holds belongs to an object and ends with it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"

namespace eng {

class Behaviour;
class ObjectStore;
class Time;

class Scheduler {
 public:
  Scheduler(const ObjectStore& objects, const Time& time) : objects_(objects), time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Calls `handler` on `b` after `delay` game seconds, then every `period` seconds (period < 0: once).
  void Invoke(Behaviour& b, std::string_view handler, float delay, float period);
  /// Drops every call of `b`, including ones already taken for running this frame.
  void CancelInvoke(Behaviour& b);
  /// Runs `routine` now up to its first wait; resumed by RunRoutines afterwards.
  void StartRoutine(Behaviour& b, Routine routine);
  /// Asks for the object's removal once `delay` game seconds have passed.
  void RemoveLater(ObjectHandle object, float delay);

  /// Runs the calls that are due (frame step 7).
  void RunCalls();
  /// Resumes the routines whose wait is over: time and frame waits, or end-of-frame waits.
  void RunRoutines(bool endOfFrame);
  /// Takes out the delayed removals that are due.
  std::vector<ObjectHandle> TakeDueRemovals();
  /// Drops the calls and routines of removed objects.
  void DropEnded();
  /// Drops the delayed removals of removed objects (a scene unload).
  void DropEndedRemovals();

 private:
  struct Call {
    ObjectHandle owner;
    Behaviour* behaviour;
    std::string handler;
    double due;
    float period;  // < 0: once
  };
  struct RoutineEntry {
    ObjectHandle owner;
    Routine::Handle handle;
    WaitKind wait;
    double due;
    long frame;  // frame in which the wait began
  };
  struct PendingRemoval {
    ObjectHandle object;
    double due;
  };
  bool IsDue(double due) const;
  bool Resume(RoutineEntry& r);

  const ObjectStore& objects_;
  const Time& time_;
  std::vector<Call> calls_;
  std::vector<RoutineEntry> routines_;
  std::vector<PendingRemoval> removals_;
};

}  // namespace eng
