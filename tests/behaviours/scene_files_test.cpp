// SPDX-License-Identifier: MIT
// The scene and template files are the generator's output: running tools/scenes/make_scenes.py again
// gives the same files, so a hand edit of data/ or a generator change without its output shows here.
#include <filesystem>
#include <set>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/keys.h"
#include "support/run_bibo.h"

namespace {

namespace fs = std::filesystem;
using bibo_test::ReadFile;
using bibo_test::TempDir;

TEST(SceneFiles, AreWhatTheGeneratorWrites) {
  const fs::path data = BIBO_DATA_DIR;
  const fs::path generator = data.parent_path() / "tools" / "scenes" / "make_scenes.py";
  TempDir out;
  const std::string cmd = "python3 " + bibo_test::Quote(generator.string()) + " " + bibo_test::Quote(out.path().string());
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  const std::string fix = " (run python3 tools/scenes/make_scenes.py and commit its output)";
  std::set<fs::path> written;
  for (auto& entry : fs::recursive_directory_iterator(out.path())) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), out.path());
    written.insert(rel);
    ASSERT_TRUE(fs::exists(data / rel)) << "data/" << rel.string() << " is missing" << fix;
    EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(data / rel)) << "data/" << rel.string() << " differs" << fix;
  }
  EXPECT_GT(written.size(), 0u);
  for (const char* folder : {"scenes", "templates"})
    for (auto& entry : fs::directory_iterator(data / folder))
      EXPECT_TRUE(written.count(fs::relative(entry.path(), data)))
          << "data/" << fs::relative(entry.path(), data).string() << " is not made by the generator" << fix;
}

// A shop item keeps "bought" and "in use" under keys of its own: one that were a fixed key of the store
// or a parent's setting would overwrite it.
TEST(SceneFiles, ShopItemKeysAreNoneOfTheFixedKeys) {
  const fs::path data = BIBO_DATA_DIR;
  size_t items = 0;
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                            const std::string& file) {
    if (j.is_object() && j.contains("ShopItemsList")) {
      for (const auto& item : j["ShopItemsList"]) {
        ++items;
        for (const char* field : {"AvatarName", "AvatarName1"}) {
          const std::string key = item.value(field, "");
          EXPECT_FALSE(key.empty()) << file << ": an item without " << field;
          EXPECT_FALSE(bibo::keys::IsFixedKey(key)) << file << ": " << field << " '" << key << "' is a fixed key";
        }
      }
    }
    if (j.is_structured())
      for (const auto& v : j) walk(v, file);
  };
  for (const char* folder : {"scenes", "templates"})
    for (auto& entry : fs::directory_iterator(data / folder))
      walk(nlohmann::json::parse(ReadFile(entry.path())), entry.path().filename().string());
  EXPECT_GT(items, 0u);
}

}  // namespace
