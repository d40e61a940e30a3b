// SPDX-License-Identifier: MIT
#include "engine/main_thread_queue.h"

#include "object_store.h"

namespace eng {

// Collects tasks under a lock and runs them later in posting order, dropping a task whose valid
// owner handle no longer resolves.
void MainThreadQueue::Post(ObjectHandle owner, std::function<void()> task) {
  std::lock_guard lock(mutex_);
  pending_.push_back({owner, std::move(task)});
}

void MainThreadQueue::Drain(const ObjectStore& objects) {
  std::vector<Task> tasks;
  {
    std::lock_guard lock(mutex_);
    // Tasks run with the lock released, so one may call Post; its task waits for the next Drain.
    tasks.swap(pending_);
  }
  for (Task& t : tasks)
    if (!t.owner.valid() || objects.Resolve(t.owner)) t.run();
}

}  // namespace eng
