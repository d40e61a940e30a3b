// The app killed (kill -9) at random moments of a run that writes the store every frame: the store
// reopens without a warning and holds the writes of the last frame that completed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/settings_store.h"
#include "support/run_bibo.h"
#include "support/warning_log.h"

namespace {

using bibo_test::TempDir;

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
  std::uniform_int_distribution<int> killAfterMicroseconds(20000, 300000);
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
    usleep(killAfterMicroseconds(random));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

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
  EXPECT_GT(previous, 0) << "some rounds ran long enough to write";
}

}  // namespace
