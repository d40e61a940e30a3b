// SPDX-License-Identifier: MIT
// The app killed (kill -9) at random moments of a run that writes the store every frame: the store
// reopens without a warning and holds the writes of the last frame that completed. The kill moments
// follow the run's own trace, not the wall clock, so a slow or loaded machine kills at the same places.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/settings_store.h"
#include "support/run_bibo.h"
#include "support/warning_log.h"

namespace {

using bibo_test::TempDir;

/// Reads a trace file as it grows and keeps the newest frame any line names.
class TraceFollower {
 public:
  explicit TraceFollower(std::string path) : path_(std::move(path)) {}

  /// Reads the lines completed since the last call; returns the newest frame seen (-1: none yet).
  long Poll() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return newestFrame_;
    in.seekg(offset_);
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t end = chunk.rfind('\n');
    if (end == std::string::npos) return newestFrame_;
    offset_ += static_cast<std::streamoff>(end + 1);
    std::istringstream lines(chunk.substr(0, end + 1));
    for (std::string line; std::getline(lines, line);) {
      auto e = nlohmann::json::parse(line, nullptr, false);
      if (e.is_discarded() || !e.contains("frame")) continue;
      long frame = e["frame"].get<long>();
      newestFrame_ = std::max(newestFrame_, frame);
      if (firstWriteFrame_ < 0 && e.value("event", "") == "store") firstWriteFrame_ = frame;
    }
    return newestFrame_;
  }

  /// The frame of the first store write traced (-1: none yet). It reached the file once a later frame began.
  long firstWriteFrame() const { return firstWriteFrame_; }

 private:
  std::string path_;
  std::streamoff offset_ = 0;
  long newestFrame_ = -1;
  long firstWriteFrame_ = -1;
};

TEST(StoreKillTest, AKilledRunKeepsTheLastCompletedFrameAndReopensQuietly) {
  TempDir dir;
  // A coin every frame for 100 s, the wallet's own credits on top.
  {
    std::ofstream script(dir / "coins.jsonl");
    for (int frame = 1; frame <= 3000; ++frame)
      script << nlohmann::json{{"at", frame / 30.0}, {"do", "call"}, {"object", "CoinUI"},
                               {"handler", "CoinSystem.AddCoins"}, {"arg", 1}}.dump()
             << "\n";
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Frames past the first completed write: from the very next frame to a few seconds of play.
  std::uniform_int_distribution<long> killAfterFrames(0, 120);
  int previous = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string trace = dir / "trace.jsonl";
    std::vector<std::string> args = {BIBO_BINARY, "--headless", "--scene", "Game", "--seconds", "100",
                                     "--input", dir / "coins.jsonl", "--store", dir / "s.db", "--trace", trace};
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    // Kills once the trace shows a completed write and then the chosen number of frames more. A run
    // that ends first (it never should, 3000 frames) or a stuck one fails the round.
    const long extraFrames = killAfterFrames(random);
    TraceFollower follower(trace);
    int status = 0;
    bool exited = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (;;) {
      long newest = follower.Poll();
      long written = follower.firstWriteFrame();
      if (written >= 0 && newest >= written + 1 + extraFrames) break;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        exited = true;
        break;
      }
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!exited) {
      kill(pid, SIGKILL);
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    ASSERT_FALSE(exited) << "the run ended by itself with status " << status;
    ASSERT_GE(follower.firstWriteFrame(), 0) << "no write traced within two minutes";

    // The coins of the last frame traced, and of the frame before it: the store was flushed at the end
    // of the one or the other.
    long lastFrame = -1;
    int last = previous, beforeLast = previous;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      auto e = nlohmann::json::parse(line, nullptr, false);
      if (e.is_discarded() || e.value("event", "") != "store" || e.value("key", "") != "coins") continue;
      if (e["frame"].get<long>() != lastFrame) beforeLast = last;
      lastFrame = e["frame"].get<long>();
      last = e["value"].get<int>();
    }
    bibo_test::WarningLog warnings;
    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(dir / "s.db"));
    EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
    int coins = store.GetInt("coins");
    EXPECT_TRUE(coins == last || coins == beforeLast) << coins << " vs " << beforeLast << " / " << last;
    EXPECT_GE(coins, previous);
    previous = coins;
  }
  EXPECT_GT(previous, 0) << "every round killed after a completed write";
}

}  // namespace
