// SPDX-License-Identifier: MIT
#pragma once
// Scene loading: the build list (data/build.json), the configuration (data/config.json), building a
// scene file or a template copy into objects that are not yet in the scene, and the scene asked for at
// the end of the frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;
class Object;
struct Template;

class SceneLoader {
 public:
  explicit SceneLoader(std::string dataDir) : dataDir_(std::move(dataDir)) {}

  /// Loads the build list and the configuration (optional); false and *error when one is bad.
  bool LoadBuildList(std::string* error);
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  /// A text of the configuration; "" and a warning when absent.
  std::string ConfigString(std::string_view key) const;
  /// A text of the configuration that may be absent (no warning).
  std::optional<std::string> OptionalConfigString(std::string_view key) const;

  /// Builds a scene file's root objects, not yet in the scene; false and *error on a bad file.
  bool BuildScene(Engine& engine, std::string_view name, std::vector<Object*>* roots, std::string* error) const;
  /// A template copy, built but not yet in the scene; nullptr (and a warning) on a bad template.
  Object* BuildCopy(Engine& engine, const Template& tmpl) const;

  const std::string& activeName() const { return activeName_; }
  void SetActiveName(std::string name) { activeName_ = std::move(name); }
  /// The running scene's index in the build list, or -1.
  int activeBuildIndex() const;

  /// Asks for a scene to replace the running one at the end of the frame.
  void Request(std::string_view name) { requested_ = std::string(name); }
  /// By build index; a warning when there is no such scene.
  void Request(int buildIndex);
  /// The scene asked for, once.
  std::optional<std::string> TakeRequest();

 private:
  std::string dataDir_;
  std::vector<std::string> buildScenes_;
  nlohmann::json config_ = nlohmann::json::object();
  std::string activeName_;
  std::optional<std::string> requested_;
};

}  // namespace eng
