// SPDX-License-Identifier: MIT
#pragma once
// Decodes clips that were opened to be decoded later, on a thread of its own, in the order they were
// queued: a scene's sounds are in memory soon after it opens without holding up its first frame. A clip
// played before its turn here is read by its player (a clip reads its file once, whoever asks first).
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio_clip.h"

namespace eng {

class ClipDecoder {
 public:
  ClipDecoder() = default;
  /// Stops after the clip in hand; clips still queued decode when they are first used.
  ~ClipDecoder();
  ClipDecoder(const ClipDecoder&) = delete;
  ClipDecoder& operator=(const ClipDecoder&) = delete;

  /// Decodes `clip` after those queued before it; the thread starts with the first clip queued.
  void Queue(const ClipPtr& clip);

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<const AudioClip>> queue_;  // a clip nobody holds any more is not decoded
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace eng
