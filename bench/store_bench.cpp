// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/settings_store.h"

namespace {

namespace fs = std::filesystem;

// A settings store on a file in a fresh temp folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "bibo-store-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    store_.Open((folder_ / "settings.db").string());
  }
  ~TempStore() {
    store_.Close();
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  eng::SettingsStore& store() { return store_; }

 private:
  fs::path folder_;
  eng::SettingsStore store_;
};

// A behaviour reading its key every frame, among as many keys as a full save has.
void BM_StoreGetIntAmong50Keys(benchmark::State& state) {
  TempStore temp;
  eng::SettingsStore& store = temp.store();
  for (int i = 0; i < 50; ++i) store.SetInt("wardrobe.item" + std::to_string(i) + ".owned", i);
  store.Flush();
  const std::string key = "wardrobe.item27.owned";
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key));
}
BENCHMARK(BM_StoreGetIntAmong50Keys);

// A frame that changed one value: the write plus the end-of-frame Flush.
void BM_StoreSetIntAndFlush(benchmark::State& state) {
  TempStore temp;
  eng::SettingsStore& store = temp.store();
  int32_t coins = 0;
  for (auto _ : state) {
    store.SetInt("coins", ++coins);
    benchmark::DoNotOptimize(store.Flush());
  }
}
BENCHMARK(BM_StoreSetIntAndFlush);

}  // namespace
