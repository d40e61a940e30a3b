// SPDX-License-Identifier: MIT
#pragma once
// The samples a capture device has heard and nobody has read yet: a ring of fixed size, made when the
// device opens, so that the audio thread that writes into it never allocates. When it is full, the
// oldest samples give way. The caller holds the lock that orders writes and reads.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

class CaptureRing {
 public:
  explicit CaptureRing(size_t capacity) : samples_(std::max<size_t>(capacity, 1)) {}

  /// Appends `count` samples, dropping the oldest ones past the capacity.
  void Write(const float* in, size_t count) {
    const size_t capacity = samples_.size();
    if (count >= capacity) {  // only the newest fit
      std::copy_n(in + (count - capacity), capacity, samples_.begin());
      start_ = 0;
      size_ = capacity;
      return;
    }
    size_t end = (start_ + size_) % capacity;
    const size_t first = std::min(count, capacity - end);
    std::copy_n(in, first, samples_.begin() + static_cast<std::ptrdiff_t>(end));
    std::copy_n(in + first, count - first, samples_.begin());
    const size_t overflow = size_ + count > capacity ? size_ + count - capacity : 0;
    size_ += count - overflow;
    start_ = (start_ + overflow) % capacity;
  }

  /// Moves up to `maxCount` samples into `out`, oldest first; returns how many.
  size_t Read(float* out, size_t maxCount) {
    const size_t capacity = samples_.size();
    const size_t n = std::min(size_, maxCount);
    const size_t first = std::min(n, capacity - start_);
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(start_), first, out);
    std::copy_n(samples_.begin(), n - first, out + first);
    start_ = (start_ + n) % capacity;
    size_ -= n;
    return n;
  }

  size_t size() const { return size_; }

 private:
  std::vector<float> samples_;
  size_t start_ = 0;  // the oldest sample
  size_t size_ = 0;
};

}  // namespace eng
