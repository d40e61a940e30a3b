// SPDX-License-Identifier: MIT
// The microphone's capture ring: what the audio thread writes is read back oldest first, the oldest
// give way when it is full, and writing allocates nothing.
#include <atomic>
#include <cstdlib>
#include <new>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "backend/capture_ring.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Every allocation of this program is counted.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::vector<float> Count(float from, size_t n) {
  std::vector<float> v(n);
  std::iota(v.begin(), v.end(), from);
  return v;
}

std::vector<float> ReadAll(eng::CaptureRing& ring, size_t most) {
  std::vector<float> out(most);
  out.resize(ring.Read(out.data(), most));
  return out;
}

TEST(CaptureRingTest, ReadsOldestFirstAndTheOldestGiveWayWhenFull) {
  struct Case {
    const char* what;
    std::vector<size_t> writes;  // counts of consecutive numbers written, from 0 on
    size_t reads;                // then read at most this many
    std::vector<float> expected;
  };
  const Case cases[] = {
      {"empty", {}, 8, {}},
      {"some", {3}, 8, {0, 1, 2}},
      {"a read takes at most what is asked", {5}, 2, {0, 1}},
      {"full", {8}, 8, Count(0, 8)},
      {"over full in one write: the newest stay", {11}, 8, Count(3, 8)},
      {"over full in two writes", {6, 5}, 8, Count(3, 8)},
      {"many small writes round the ring", {3, 3, 3, 3, 3}, 8, Count(7, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::CaptureRing ring(8);
    float next = 0;
    for (size_t n : c.writes) {
      const std::vector<float> in = Count(next, n);
      ring.Write(in.data(), n);
      next += static_cast<float>(n);
    }
    EXPECT_EQ(ReadAll(ring, c.reads), c.expected);
  }
}

TEST(CaptureRingTest, ReadingAndWritingInTurnAcrossTheEndKeepsTheOrder) {
  eng::CaptureRing ring(5);
  std::vector<float> heard;
  float next = 0;
  for (int round = 0; round < 20; ++round) {
    const std::vector<float> in = Count(next, 3);
    ring.Write(in.data(), in.size());
    next += 3;
    for (float v : ReadAll(ring, 2)) heard.push_back(v);
  }
  for (float v : ReadAll(ring, 10)) heard.push_back(v);
  // Each round leaves one more behind; past the capacity the oldest went.
  ASSERT_FALSE(heard.empty());
  for (size_t i = 1; i < heard.size(); ++i) EXPECT_LT(heard[i - 1], heard[i]);
  EXPECT_EQ(heard.back(), next - 1);
}

TEST(CaptureRingTest, WritingAllocatesNothing) {
  eng::CaptureRing ring(48000 * 10);
  const std::vector<float> block = Count(0, 512);
  std::vector<float> out(1000);
  const long before = allocations.load();
  for (int i = 0; i < 2000; ++i) {  // past the capacity: the oldest give way
    ring.Write(block.data(), block.size());
    if (i % 7 == 0) ring.Read(out.data(), out.size());
  }
  EXPECT_EQ(allocations.load(), before);
  EXPECT_EQ(ring.size(), 48000u * 10);
}

}  // namespace
