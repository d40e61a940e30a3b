// SPDX-License-Identifier: MIT
#pragma once
// Work handed from other threads (an ad network's events, a share sheet's result, decoded clips) to
// the main thread. Any thread may post; the engine runs what was posted at step 4 of the frame, in
// the order posted, so behaviours only ever see these results on the main thread.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/handle.h"

namespace eng {

class ObjectStore;

class MainThreadQueue {
 public:
  /// Runs `task` on the main thread at the next drain. Safe from any thread.
  void Post(std::function<void()> task) { Post(ObjectHandle{}, std::move(task)); }
  /// Runs `task` at the next drain only if the owner object is still there then (the task may use
  /// the owner's behaviours). Safe from any thread.
  void Post(ObjectHandle owner, std::function<void()> task);
  /// Runs what was posted before the call; tasks posted while it runs wait for the next drain.
  void Drain(const ObjectStore& objects);

 private:
  struct Task {
    ObjectHandle owner;  // no object: always runs
    std::function<void()> run;
  };
  std::mutex mutex_;
  std::vector<Task> pending_;
};

}  // namespace eng
