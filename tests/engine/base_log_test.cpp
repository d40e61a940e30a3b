// SPDX-License-Identifier: MIT
// Log lines written from several threads while sinks come and go (run under TSan to check the locking).
#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Log, LinesFromWorkerThreadsReachEachSinkOnceAndWhole) {
  constexpr int kThreads = 4, kLines = 200;
  std::vector<std::string> heard;  // written by the sink only; the log's lock keeps lines apart
  int sink = eng::AddLogSink([&](eng::LogLevel level, std::string_view text) {
    if (level == eng::LogLevel::Warning) heard.emplace_back(text);
  });
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) eng::LogWarning("TEST: worker " + std::to_string(t) + " line " + std::to_string(i));
    });
  // Meanwhile the main thread attaches and detaches sinks whose state it frees at once.
  for (int i = 0; i < 500; ++i) {
    auto* count = new int(0);
    int id = eng::AddLogSink([count](eng::LogLevel, std::string_view) { ++*count; });
    eng::RemoveLogSink(id);  // waits for a line being written, so the sink's state may go now
    delete count;
  }
  for (auto& w : workers) w.join();
  eng::RemoveLogSink(sink);

  ASSERT_EQ(heard.size(), static_cast<size_t>(kThreads * kLines));
  std::vector<int> next(kThreads, 0);
  for (const std::string& line : heard) {
    int t = -1, i = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "TEST: worker %d line %d", &t, &i), 2) << line;
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    EXPECT_EQ(i, next[t]++) << "each thread's lines arrive once, in order";
  }
}

}  // namespace
