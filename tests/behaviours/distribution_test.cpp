// SPDX-License-Identifier: MIT
// What a distribution ships beside the binary stays true to it: the manual page documents every option
// --help lists (and no other); CREDITS names every asset folder and every third-party font or soundfont
// the sources use; every source file carries its licence line; the set-up script installs what the
// package builds with.
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"

namespace {

namespace fs = std::filesystem;
using bibo_test::Quote;
using bibo_test::ReadFile;
using bibo_test::TempDir;

const fs::path kSources = fs::path(BIBO_DATA_DIR).parent_path();

std::string BiboOutput(const std::string& args) {
  TempDir dir;
  std::string cmd = Quote(BIBO_BINARY) + " " + args + " >" + Quote(dir / "out.txt");
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return ReadFile(dir / "out.txt");
}

// The regular files below `root`, less the packages npm installs for the browser tests (not ours).
std::vector<fs::path> OurFiles(const fs::path& root) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && it->path().filename() == "node_modules")
      it.disable_recursion_pending();
    else if (it->is_regular_file())
      files.push_back(it->path());
  }
  return files;
}

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

TEST(DistributionTest, TheManualPageDocumentsEveryOptionOfHelp) {
  // Options start the lines of --help; in the page they head the option list's entries (.TP, then .B/.BI/.BR).
  std::set<std::string> help = Matches(BiboOutput("--help"), std::regex(R"(\n  (--[a-z-]+))"));
  std::string page = ReadFile(kSources / "app/install/bibo.6");
  std::set<std::string> documented;
  for (std::string o : Matches(page, std::regex(R"(\n\.TP\n\.B[IR]? (\\-\\-[a-z\\-]+))"))) {
    std::string plain;
    for (char c : o)
      if (c != '\\') plain += c;
    documented.insert(plain);
  }
  EXPECT_GT(help.size(), 10u);
  for (const std::string& o : help) EXPECT_TRUE(documented.count(o)) << o << " is missing from app/install/bibo.6";
  for (const std::string& o : documented) EXPECT_TRUE(help.count(o)) << o << " is in bibo.6 but not in --help";
}

// Every folder of data/assets/ that holds files is named in CREDITS, itself or through a parent folder
// below data/assets/ (a new character's folder under sprites/characters/ is made as its siblings are).
TEST(DistributionTest, CreditsNameEveryAssetFolder) {
  const std::string credits = ReadFile(kSources / "CREDITS");
  ASSERT_FALSE(credits.empty());
  const fs::path assets = kSources / "data/assets";
  std::set<std::string> folders;
  for (auto& e : fs::recursive_directory_iterator(assets))
    if (e.is_regular_file() && e.path().parent_path() != assets)
      folders.insert(fs::relative(e.path().parent_path(), kSources).string());
  EXPECT_GT(folders.size(), 10u);
  for (const std::string& folder : folders) {
    auto listed = [&](const fs::path& f) { return credits.find(std::string("`").append(f.string()).append("/`")) != std::string::npos; };
    bool named = false;
    for (fs::path f = folder; f != "data/assets" && !f.empty(); f = f.parent_path()) named = named || listed(f);
    EXPECT_TRUE(named) << folder << "/ is not named in CREDITS: say what makes it and from which inputs";
  }
}

// Font and soundfont files the scripts and the app open, font files in the tree, and the Debian font
// packages the set-up and the package install, are each named in CREDITS.
TEST(DistributionTest, CreditsNameEveryFontAndSoundfont) {
  const std::string credits = ReadFile(kSources / "CREDITS");
  const std::regex file(R"(([A-Za-z0-9_-]+\.(ttf|otf|ttc|woff2?|sf2|sf3)))");
  const std::regex package(R"((fonts-[a-z0-9-]+|[a-z0-9-]+-soundfont|festvox-[a-z0-9-]+))");
  std::set<std::string> used;
  for (const char* top : {"tools", "engine", "src", "app", "data", "debian", "CMakeLists.txt"}) {
    const fs::path root = kSources / top;
    if (!fs::exists(root)) continue;
    std::vector<fs::path> files = fs::is_directory(root) ? OurFiles(root) : std::vector<fs::path>{root};
    for (const fs::path& f : files) {
      const std::string ext = f.extension().string();
      if (std::regex_match(f.filename().string(), file)) used.insert(f.filename().string());  // a font in the tree
      if (ext == ".json" || ext == ".svg" || ext == ".ogg" || ext == ".wav" || ext == ".png") continue;
      const std::string text = ReadFile(f);
      for (const std::set<std::string>& found : {Matches(text, file), Matches(text, package)})
        used.insert(found.begin(), found.end());
    }
  }
  EXPECT_TRUE(used.count("Andika-Bold.ttf"));
  for (const std::string& name : used)
    EXPECT_NE(credits.find(name), std::string::npos) << name << " is used but CREDITS does not name it (with its licence)";
}

// Every source file says its licence in its first lines, so a file copied out of the tree still does.
TEST(DistributionTest, EverySourceFileHasItsLicenceLine) {
  const std::set<std::string> extensions = {".cpp", ".h", ".c", ".py", ".sh", ".cmake", ".in"};
  std::vector<fs::path> files = {kSources / "CMakeLists.txt", kSources / ".ci/run"};
  for (const char* top : {"app", "engine", "src", "tests", "bench", "tools", "debian"}) {
    if (!fs::is_directory(kSources / top)) continue;
    for (const fs::path& f : OurFiles(kSources / top))
      if (extensions.count(f.extension().string()) || f.filename() == "rules") files.push_back(f);
  }
  EXPECT_GT(files.size(), 300u);
  for (const fs::path& f : files) {
    std::string head = ReadFile(f).substr(0, 400);
    EXPECT_NE(head.find("SPDX-License-Identifier: MIT"), std::string::npos)
        << fs::relative(f, kSources).string() << " has no SPDX-License-Identifier line in its first lines";
  }
}

// The README's two commands run only `tools/setup.sh`, so it installs every package the Debian package
// names to build and test with (a library added to one list and not the other breaks a fresh machine).
TEST(DistributionTest, TheSetUpInstallsEveryBuildDependencyOfThePackage) {
  const std::string control = ReadFile(kSources / "debian/control");
  std::smatch field;
  ASSERT_TRUE(std::regex_search(control, field, std::regex(R"(\nBuild-Depends:((?:[^\n]*\n[ \t])*[^\n]*))")));
  const std::string list = field[1];
  std::set<std::string> needed;
  for (std::string p : Matches(list, std::regex(R"((?:^|,)\s*([a-z0-9][a-z0-9+.-]*))")))
    needed.insert(p == "debhelper-compat" ? "debhelper" : p);

  const std::string script = std::regex_replace(ReadFile(kSources / "tools/setup.sh"), std::regex("#[^\n]*"), "");
  std::smatch base;
  ASSERT_TRUE(std::regex_search(script, base, std::regex(R"(\npackages=\(([^)]*)\))")));
  std::set<std::string> installed = Matches(base[1].str(), std::regex(R"(([a-z0-9][a-z0-9+.-]*))"));
  EXPECT_TRUE(needed.count("cmake") && needed.count("libsdl2-dev")) << list;
  for (const std::string& p : needed)
    EXPECT_TRUE(installed.count(p)) << p << " is in debian/control's Build-Depends but tools/setup.sh does not install it";
}

}  // namespace
