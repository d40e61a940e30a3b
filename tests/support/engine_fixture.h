// SPDX-License-Identifier: MIT
#pragma once
// A temporary data folder with scene and template files, and an engine over it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/microphone.h"

namespace core_test {

namespace fs = std::filesystem;

class DataFolder {
 public:
  DataFolder() {
    std::string tmpl = (fs::temp_directory_path() / "bibo-core-XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    Write("build.json", R"({"scenes": ["A", "B"]})");
  }
  ~DataFolder() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  void Scene(const std::string& name, const std::string& objectsJson) const {
    Write("scenes/" + name + ".json", R"({"objects": )" + objectsJson + "}");
  }
  std::string path() const { return root_.string(); }

 private:
  fs::path root_;
};

/// An engine over the folder with headless services (no microphone), or those given.
inline std::unique_ptr<eng::Engine> MakeEngine(const DataFolder& data, eng::PlatformServices services = {}) {
  auto engine = std::make_unique<eng::Engine>(data.path(), std::move(services));
  std::string error;
  EXPECT_TRUE(engine->LoadBuildList(&error)) << error;
  return engine;
}

constexpr double kStep = 1.0 / 30;

}  // namespace core_test
