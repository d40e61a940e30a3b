// SPDX-License-Identifier: MIT
#include "startup.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/backend.h"
#include "engine/json_text.h"
#include "engine/key_focus.h"
#include "engine/log.h"
#include "engine/xdg_folders.h"
#include "core/texts.h"
#include "shell/leave_prompt.h"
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

void ConfigureEngine(eng::Engine& engine) {
  engine.SetOutboundQueryKeys(kOutboundQueryKeys);
  // Read once: the desktop reads the language before its advert settings, whose notice is in it.
  engine.SetTranslations(Language().language().empty() ? &LoadLanguage((fs::path(engine.assets().dataDir()) / "po").string())
                                                       : &Language());
}

void OnKey(eng::Engine& engine, LeavePrompt& leave, const eng::KeyEvent& key) {
  if (engine.focus().OnKey(key)) return;
  if (key.key == "Escape" && key.down && !key.repeat) leave.Ask();
}

bool LoadFirstScene(eng::Engine& engine, const Options& o, std::string* why) {
  std::string error;
  bool loaded = engine.LoadBuildList(&error);
  std::string first = o.scene.empty() ? (engine.buildScenes().empty() ? "" : engine.buildScenes()[0]) : o.scene;
  // Skipped after a failed build list, so that error still tells the first cause.
  loaded = loaded && engine.LoadSceneNow(first, &error);
  if (!loaded) {
    std::fprintf(stderr, "bibo: %s\n", error.c_str());
    if (why) *why = error;
  }
  return loaded;
}

namespace {

// A parent's settings are a few lines; a larger file is no settings file and is not read into memory.
constexpr size_t kMostAdSettingsBytes = 64 * 1024;

// Reads one settings file over *settings; false and *problem when it has mistakes (what is right in it
// is still taken) or cannot be read.
bool ReadAdSettingsFile(const std::string& path, HouseAdSettings* settings, std::string* problem) {
  std::string text, error;
  bool missing = false;
  if (!eng::ReadTextFile(path, &text, &error, &missing, kMostAdSettingsBytes)) {
    if (missing) return true;
    *problem = error + "; it is not read";
  } else if (!ReadHouseAdSettingsText(text, settings, &error)) {
    *problem = path + ": " + error;
  } else {
    return true;
  }
  eng::LogWarning("ADS: " + *problem);
  return false;
}

std::string UserAdSettingsPath() {
  std::string config = eng::XdgFolderPath(eng::XdgFolder::Config);
  return config.empty() ? "" : config + "/" + kAppFolder + "/ads.json";
}

}  // namespace

std::string StripText(eng::Engine& engine, const std::string& adsNotice, long frame, int fps) {
  if (!engine.store().notice().empty()) return engine.store().notice();
  return frame < 20L * fps ? adsNotice : "";
}

HouseAdSettings LoadAdSettings(const Options& o, std::string* notice) {
  HouseAdSettings settings;
  std::string problem;
  ReadAdSettingsFile(DataDir(o) + "/ads.json", &settings, &problem);
  if (!o.headless) {
    std::string user = UserAdSettingsPath();
    if (!user.empty() && !ReadAdSettingsFile(user, &settings, &problem) && notice)
      *notice = TrFormat("The advert settings in {1} have a mistake; the rest of them is used. See the log.", {user});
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
