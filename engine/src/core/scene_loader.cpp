// SPDX-License-Identifier: MIT
#include "scene_loader.h"

#include <fstream>

#include "scene_builder.h"
#include "engine/json_text.h"
#include "engine/log.h"

namespace eng {

// Reads the JSON files of the data directory and turns scenes and templates into objects through a
// SceneBuilder. This load comes first, as the build indices and the configuration lookups rest on
// what it stores. BuildScene and BuildCopy release the builder only after its field pass
// succeeded, so a failed build frees its objects by itself. A scene request merely stores a name
// until TakeRequest collects it.
bool SceneLoader::LoadBuildList(std::string* error) {
  std::string path = dataDir_ + "/build.json";
  nlohmann::json j;
  bool missing = false;
  if (!ReadJsonFile(path, &j, error, &missing)) {
    if (missing)
      *error = path + ": missing; it lists the scenes of the build: {\"scenes\": [\"Start\", \"Game\", ...]}";
    return false;
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    *error = path + ": expected {\"scenes\": [\"Start\", \"Game\", ...]}";
    return false;
  }
  bool noConfig = false;
  // A config.json that is absent is no error, but one that is there and cannot be read is.
  if (std::string configError; !ReadJsonFile(dataDir_ + "/config.json", &config_, &configError, &noConfig) && !noConfig) {
    *error = configError;
    config_ = nlohmann::json::object();
    return false;
  }
  if (noConfig) config_ = nlohmann::json::object();
  if (!config_.is_object()) {
    *error = dataDir_ + "/config.json: expected one JSON object of configuration values";
    config_ = nlohmann::json::object();
    return false;
  }
  // Cleared so that a second load does not append to the first. A bad entry below leaves just the
  // names before it.
  buildScenes_.clear();
  for (auto& s : j["scenes"]) {
    if (!s.is_string()) {
      *error = path + ": every entry of \"scenes\" must be a scene name";
      return false;
    }
    buildScenes_.push_back(s.get<std::string>());
  }
  return true;
}

std::string SceneLoader::ConfigString(std::string_view key) const {
  auto it = config_.find(key);
  // A value of another type, such as a number, counts as absent.
  if (it == config_.end() || !it->is_string()) {
    LogWarning("ENGINE: no text \"" + std::string(key) + "\" in " + dataDir_ + "/config.json");
    return "";
  }
  return it->get<std::string>();
}

std::optional<std::string> SceneLoader::OptionalConfigString(std::string_view key) const {
  auto it = config_.find(key);
  if (it == config_.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

int SceneLoader::activeBuildIndex() const {
  // A scene listed twice reports its first index.
  for (size_t i = 0; i < buildScenes_.size(); ++i)
    if (buildScenes_[i] == activeName_) return static_cast<int>(i);
  return -1;
}

bool SceneLoader::BuildScene(Engine& engine, std::string_view name, std::vector<Object*>* roots,
                             std::string* error) const {
  std::string file = dataDir_ + "/scenes/" + std::string(name) + ".json";
  // The name becomes part of a file path, so slashes and ".." are refused before anything is read;
  // even "a..b" fails.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
    *error = "bad scene name '" + std::string(name) + "' (scene names are the file names in data/scenes)";
    return false;
  }
  // Must outlive the builder's Finish, whose queued components point into this JSON.
  nlohmann::json scene;
  bool missing = false;
  if (!ReadJsonFile(file, &scene, error, &missing)) {
    if (missing) *error = file + ": no such scene file (scene names are the file names in data/scenes)";
    return false;
  }
  SceneBuilder builder(engine, file);
  if (!builder.BuildScene(scene) || !builder.Finish()) {
    *error = builder.error();
    return false;
  }
  *roots = builder.roots();
  // Without this the builder's destructor would free the objects just handed to the caller.
  builder.Release();
  return true;
}

Object* SceneLoader::BuildCopy(Engine& engine, const Template& tmpl) const {
  SceneBuilder builder(engine, tmpl.file);
  if (!builder.BuildTemplate(tmpl) || !builder.Finish()) {
    LogWarning("ENGINE: cannot copy template '" + tmpl.name + "': " + builder.error());
    return nullptr;
  }
  // A successful BuildTemplate adds exactly one root, so front() exists.
  Object* root = builder.roots().front();
  builder.Release();
  return root;
}

void SceneLoader::Request(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    LogWarning("ENGINE: no scene at build index " + std::to_string(buildIndex) + " (data/build.json lists " +
               std::to_string(buildScenes_.size()) + ")");
    return;
  }
  // A later request before the next TakeRequest replaces this one.
  requested_ = buildScenes_[buildIndex];
}

std::optional<std::string> SceneLoader::TakeRequest() { return std::exchange(requested_, std::nullopt); }

}  // namespace eng
