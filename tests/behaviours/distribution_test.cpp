// What a distribution ships beside the binary stays true to it: the manual page documents every option
// --help lists (and no other), and the package, the AppStream metadata and the binary name one version.
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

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

}  // namespace
