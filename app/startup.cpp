// SPDX-License-Identifier: MIT
#include "startup.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/xdg_folders.h"
#include "shell/store_links.h"

namespace bibo {

namespace fs = std::filesystem;

std::string DataDir(const Options& o) {
  if (!o.dataDir.empty()) return o.dataDir;
  // From the executable, so that a moved build or an installed copy finds its data wherever it was put:
  // an install's data folder (as configured, relative to its bin/ folder), else the build tree's link to
  // the sources' data/.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "data";
  fs::path bin = exe.parent_path();
  for (fs::path candidate : {bin / BIBO_DATA_FROM_BIN, bin / "data"})
    if (fs::is_regular_file(candidate / "build.json", ec)) return candidate.lexically_normal().string();
  return (bin / "data").string();  // missing: the build list's error names where it looked
}

void ConfigureEngine(eng::Engine& engine) { engine.SetOutboundQueryKeys(kOutboundQueryKeys); }

bool LoadFirstScene(eng::Engine& engine, const Options& o, std::string* why) {
  std::string error;
  bool loaded = engine.LoadBuildList(&error);
  std::string first = o.scene.empty() ? (engine.buildScenes().empty() ? "" : engine.buildScenes()[0]) : o.scene;
  loaded = loaded && engine.LoadSceneNow(first, &error);
  if (!loaded) {
    std::fprintf(stderr, "bibo: %s\n", error.c_str());
    if (why) *why = error;
  }
  return loaded;
}

namespace {

void ReadAdSettingsFile(const std::string& path, HouseAdSettings* settings) {
  nlohmann::json j;
  std::string error;
  bool missing = false;
  if (!eng::ReadJsonFile(path, &j, &error, &missing) && missing) return;
  HouseAdSettings read = *settings;
  if (error.empty() && ReadHouseAdSettings(j, &read, &error)) {
    *settings = std::move(read);
    return;
  }
  eng::LogWarning("ADS: " + path + " is skipped: " + error + "; fix it or remove it");
}

std::string UserAdSettingsPath() {
  std::string config = eng::XdgFolderPath(eng::XdgFolder::Config);
  return config.empty() ? "" : config + "/" + kAppFolder + "/ads.json";
}

}  // namespace

HouseAdSettings LoadAdSettings(const Options& o) {
  HouseAdSettings settings;
  ReadAdSettingsFile(DataDir(o) + "/ads.json", &settings);
  if (!o.headless) {
    if (std::string user = UserAdSettingsPath(); !user.empty()) ReadAdSettingsFile(user, &settings);
    return settings;
  }
  settings.enabled = o.ads != "off";
  settings.failMessage.clear();
  settings.fillRate = o.ads == "nofill" ? 0 : 1;
  if (o.ads.starts_with("fail:")) settings.failMessage = o.ads.substr(5);
  if (o.adLatency) settings.latencySeconds = static_cast<float>(*o.adLatency);
  return settings;
}

}  // namespace bibo
