// SPDX-License-Identifier: MIT
#include "scheduler.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/log.h"
#include "object_store.h"
#include "engine/registry.h"
#include "engine/time.h"

namespace eng {

namespace {
// Game time is a sum of frame steps; a wait that should end on a frame must not miss it by rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// A coroutine handle does not free its frame by itself, so whoever drops an entry has to destroy
// it.
Scheduler::~Scheduler() {
  for (auto& r : routines_) r.handle.destroy();
}

bool Scheduler::IsDue(double due) const { return due <= time_.timePrecise() + kTimeEpsilon; }

void Scheduler::Invoke(Behaviour& b, std::string_view handler, float delay, float period) {
  calls_.push_back({b.object().handle(), &b, std::string(handler), time_.timePrecise() + delay, period});
}

// Erasing is not enough while RunCalls is working: it has already moved the due calls to its own
// list, and there the changed epoch makes it skip them.
void Scheduler::CancelInvoke(Behaviour& b) {
  ++b.invokeEpoch_;
  std::erase_if(calls_, [&b](const Call& c) { return c.behaviour == &b; });
}

void Scheduler::RemoveLater(ObjectHandle object, float delay) {
  removals_.push_back({object, time_.timePrecise() + delay});
}

// Due calls are taken out before any runs, because a handler may add or cancel calls and so change
// calls_. A call added by a handler waits for the next RunCalls, even with no delay.
void Scheduler::RunCalls() {
  struct Due {
    Call call;
    uint32_t epoch;
  };
  std::vector<Due> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (IsDue(it->due) && objects_.Resolve(it->owner)) {
      due.push_back({*it, it->behaviour->invokeEpoch_});
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) {
    // Checked again per call, as an earlier handler may have ended the owner or cancelled. The
    // owner comes first, so the behaviour of a vanished object is not read.
    if (!objects_.Resolve(d.call.owner) || d.call.behaviour->invokeEpoch_ != d.epoch) continue;
    Behaviour& b = *d.call.behaviour;
    // A negative period means a single call; zero repeats one frame step later. The repeat is
    // queued before the handler runs, so the handler can cancel it.
    if (d.call.period >= 0) {
      Call next = d.call;
      // Counted from the due time, so lateness does not add up: due at 1.0 with period 0.5 but run
      // at 1.02, the next is due at 1.5.
      next.due += d.call.period > 0 ? d.call.period : time_.deltaTimePrecise();
      calls_.push_back(next);
    }
    const HandlerInfo* h = b.type() ? b.type()->FindHandler(d.call.handler) : nullptr;
    if (!h) {
      LogWarning("ENGINE: " + (b.type() ? b.type()->name : std::string("behaviour")) + " has no public handler '" +
                 d.call.handler + "' to call (declare it with t.Handler in its Describe)");
      continue;
    }
    h->call(b, 0);
  }
}

// Runs the routine to its next wait and records it. False means the routine ended and its frame is
// gone, so the caller must not keep the entry.
bool Scheduler::Resume(RoutineEntry& r) {
  r.handle.resume();
  if (r.handle.done()) {
    r.handle.destroy();
    return false;
  }
  WaitRequest req = r.handle.promise().request;
  r.wait = req.kind;
  r.due = time_.timePrecise() + req.seconds;
  r.frame = time_.frameCount();
  return true;
}

void Scheduler::StartRoutine(Behaviour& b, Routine routine) {
  RoutineEntry r{b.object().handle(), routine.Release(), WaitKind::None, 0, time_.frameCount()};
  if (!r.handle) return;
  // The first stretch runs right here, and a routine that never waits is not stored.
  if (Resume(r)) routines_.push_back(r);
}

void Scheduler::RunRoutines(bool endOfFrame) {
  std::vector<RoutineEntry> ready;
  for (auto it = routines_.begin(); it != routines_.end();) {
    // The frame test keeps a routine that began to wait in frame 12 from running again within
    // frame 12.
    bool isReady = endOfFrame ? it->wait == WaitKind::EndOfFrame
                              : (it->wait == WaitKind::Seconds && IsDue(it->due)) ||
                                    (it->wait == WaitKind::NextFrame && it->frame < time_.frameCount());
    if (isReady) {
      ready.push_back(*it);
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
  // Works on a separate list, since a resumed routine may start others and grow routines_.
  for (auto& r : ready) {
    if (!objects_.Resolve(r.owner)) {
      r.handle.destroy();
      continue;
    }
    if (Resume(r)) routines_.push_back(r);
  }
}

std::vector<ObjectHandle> Scheduler::TakeDueRemovals() {
  std::vector<ObjectHandle> due;
  std::erase_if(removals_, [&](const PendingRemoval& p) {
    if (!IsDue(p.due)) return false;
    due.push_back(p.object);
    return true;
  });
  return due;
}

void Scheduler::DropEnded() {
  // The frame is destroyed here because erasing the entry drops the last handle to it.
  std::erase_if(routines_, [this](RoutineEntry& r) {
    if (objects_.Resolve(r.owner)) return false;
    r.handle.destroy();
    return true;
  });
  std::erase_if(calls_, [this](const Call& c) { return !objects_.Resolve(c.owner); });
}

void Scheduler::DropEndedRemovals() {
  std::erase_if(removals_, [this](const PendingRemoval& p) { return !objects_.Resolve(p.object); });
}

}  // namespace eng
