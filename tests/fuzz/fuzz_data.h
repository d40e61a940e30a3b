// SPDX-License-Identifier: MIT
#pragma once
// A scratch data folder for the fuzzing harnesses: the app's own assets and templates, plus files the
// harness writes for each input.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace bibo_fuzz {

namespace fs = std::filesystem;

class ScratchData {
 public:
  ScratchData() {
    std::string tmpl = (fs::temp_directory_path() / "bibo-fuzz-XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    fs::create_directories(root_ / "scenes");
    fs::create_directory_symlink(fs::path(BIBO_DATA_DIR) / "assets", root_ / "assets");
    fs::create_directories(root_ / "templates");
    // A real folder with one link per file, so a new template written here stays out of the app's
    // own folder.
    for (auto& t : fs::directory_iterator(fs::path(BIBO_DATA_DIR) / "templates"))
      fs::create_symlink(t.path(), root_ / "templates" / t.path().filename());
    fs::copy_file(fs::path(BIBO_DATA_DIR) / "config.json", root_ / "config.json");
    Write("build.json", R"({"scenes": ["Fuzz", "Copy"]})");
    Write("scenes/Copy.json", R"({"objects": [{"template": "fuzz_copy"}]})");
  }
  ~ScratchData() {
    // The error_code overload keeps a failed cleanup from throwing out of the destructor; links
    // are removed, not their targets.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Truncates, so nothing of a longer earlier input remains.
  void Write(const std::string& relative, const std::string& text) const {
    std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc) << text;
  }
  std::string path() const { return root_.string(); }

 private:
  fs::path root_;
};

}  // namespace bibo_fuzz
