// SPDX-License-Identifier: MIT
#include "audio/clip_decoder.h"

namespace eng {

ClipDecoder::~ClipDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void ClipDecoder::Queue(const ClipPtr& clip) {
#ifndef __EMSCRIPTEN_PTHREADS__
#ifdef __EMSCRIPTEN__
  // A page without threads reads the clip now, as its scene opens.
  if (clip) clip->Read();
  return;
#endif
#endif
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(clip);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void ClipDecoder::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<const AudioClip> clip = queue_.front().lock();
    queue_.pop_front();
    lock.unlock();
    if (clip) clip->Read();  // a failure is logged by the player, on the main thread
    clip.reset();
    lock.lock();
  }
}

}  // namespace eng
