// SPDX-License-Identifier: MIT
// An installed copy, moved elsewhere and started from another folder, plays from its own data.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/run_bibo.h"

namespace {

namespace fs = std::filesystem;
using bibo_test::Quote;
using bibo_test::ReadFile;
using bibo_test::TempDir;
using bibo_test::WriteFile;

// The install's folders as configured (GNUInstallDirs; a Debian package puts the binary in games/ and
// the data in share/games/bibo).
const fs::path kBin = BIBO_INSTALL_BINDIR, kData = BIBO_INSTALL_DATADIR;

TEST(Install, AMovedInstallFindsItsOwnDataFromAnyFolder) {
  TempDir dir;
  const std::string first = dir / "first";
  std::string install = "cmake --install " + Quote(BIBO_BUILD_DIR) + " --prefix " + Quote(first) + " >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  for (const fs::path& file : {kBin / "bibo", kData / "build.json", kData / "assets/audio/songs/song00.ogg",
                               fs::path("share/icons/hicolor/scalable/apps/bibo.svg")})
    EXPECT_TRUE(fs::is_regular_file(fs::path(first) / file)) << file;
  const std::string entry = ReadFile(fs::path(first) / "share/applications/bibo.desktop");
  EXPECT_NE(entry.find("\nExec=bibo\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=bibo\n"), std::string::npos) << entry;

  // Moved after installing; a scene only this copy has tells its data from the sources'.
  const fs::path moved = dir.path() / "moved";
  fs::rename(first, moved);
  const fs::path data = moved / kData;
  nlohmann::json build = nlohmann::json::parse(ReadFile(data / "build.json"));
  build["scenes"].push_back("OnlyInstalled");
  WriteFile(data / "build.json", build.dump());
  WriteFile(data / "scenes/OnlyInstalled.json", R"({"objects": [{"name": "InstalledMarker"}]})");

  for (const std::string scene : {"OnlyInstalled", "Game"}) {
    SCOPED_TRACE(scene);
    const std::string dump = dir / ("scene-" + scene + ".json");
    std::string run = "cd / && " + Quote((moved / kBin / "bibo").string()) + " --headless --frames 3 --scene " + scene +
                      " --dump-scene " + Quote(dump) + " 2>" + Quote(dir / "stderr.txt");
    ASSERT_EQ(std::system(run.c_str()), 0) << ReadFile(dir / "stderr.txt");
    nlohmann::json objects = nlohmann::json::parse(ReadFile(dump));
    bool marker = false;
    for (auto& o : objects) marker |= o["path"] == "InstalledMarker";
    EXPECT_EQ(marker, scene == "OnlyInstalled");
    EXPECT_GT(objects.size(), 0u);
  }
}

TEST(Install, UninstallRemovesWhatInstallPutThereAndNothingElse) {
  TempDir dir;
  const fs::path prefix = dir.path() / "prefix";
  // Everything is in the default component; naming it gives this install a manifest of its own
  // (install_manifest_Unspecified.txt), apart from the one other installs of the build folder write.
  std::string install = "cmake --install " + Quote(BIBO_BUILD_DIR) + " --component Unspecified --prefix " +
                        Quote(prefix.string()) + " >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);
  std::vector<fs::path> installed;
  for (auto& e : fs::recursive_directory_iterator(prefix))
    if (e.is_regular_file()) installed.push_back(e.path());
  ASSERT_GT(installed.size(), 100u);
  // Files the install did not put there, beside and inside its folders, stay.
  const fs::path foreign[] = {prefix / kData / "notes.txt", prefix / "share/applications/other.desktop",
                              prefix / kBin / "other"};
  for (const fs::path& f : foreign) WriteFile(f, "not Bibo's");
  // The manifest of this install, as the uninstall target reads its own.
  std::string uninstall = "cmake -DMANIFEST=" + Quote((fs::path(BIBO_BUILD_DIR) / "install_manifest_Unspecified.txt").string()) +
                          " -P " + Quote((fs::path(BIBO_DATA_DIR).parent_path() / "app/install/uninstall.cmake").string()) +
                          " >/dev/null";
  ASSERT_EQ(std::system(uninstall.c_str()), 0);
  for (const fs::path& f : installed) EXPECT_FALSE(fs::exists(f)) << f;
  for (const fs::path& f : foreign) EXPECT_TRUE(fs::exists(f)) << f;
  // Bibo's own data folders that were left empty are gone; the one holding the foreign file stays.
  EXPECT_FALSE(fs::exists(prefix / kData / "scenes"));
  EXPECT_TRUE(fs::is_directory(prefix / kData));
}

}  // namespace
