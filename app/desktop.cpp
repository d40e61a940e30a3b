// SPDX-License-Identifier: MIT
#include "desktop.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <cstdio>
#include <memory>

#include "core/texts.h"
#include "engine/backend.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/microphone.h"
#include "engine/mixer.h"
#include "engine/settings_store.h"
#include "engine/ui_input.h"
#include "engine/xdg_folders.h"
#include "grown_ups.h"
#include "log_outputs.h"
#include "platform/share_sheet_panel.h"
#include "shell/leave_prompt.h"
#include "startup.h"

namespace bibo {

namespace {

// A frame longer than this (a stall, a dragged window) advances the game by this much only.
constexpr double kMaxFrameSeconds = 0.1;

// Long messages (paths) cut in the middle, so both the start and the file name stay readable.
std::string Shorten(const std::string& text, size_t most) {
  if (text.size() <= most) return text;
  return text.substr(0, most / 2 - 2) + " ... " + text.substr(text.size() - (most / 2 - 3));
}

// The child's progress: in the state folder, carried over from the data folder where earlier versions
// kept it (there it shared a folder with an install under ~/.local). While it cannot be moved it is
// used where it is, so no progress is ever left behind.
std::string ProgressPath() {
  const std::string path = eng::SettingsStore::DefaultPath(kAppFolder);
  const std::string former = eng::SettingsStore::FormerDefaultPath(kAppFolder);
  std::error_code ec;
  if (!former.empty() && !std::filesystem::exists(path, ec) && std::filesystem::exists(former, ec) &&
      !eng::SettingsStore::CarryOver(former, path))
    return former;
  return path;
}

}  // namespace

void DesktopEvents::OnKey(const eng::KeyEvent& key) { bibo::OnKey(engine, leave, key); }

void DesktopEvents::OnQuitRequested() {
  engine.QueueInput([this] { leave.Quit(); });
}

// Kiosk mode fills the screen for good; the fullscreen setting only starts that way.
WindowMode::WindowMode(GrownUpSettings& settings, eng::DesktopWindow& window) : settings_(settings) {
  if (settings.On(Setting::Kiosk) || settings.On(Setting::Fullscreen))
    window.SetFullscreen(true, settings.On(Setting::Kiosk));
  listener_ = settings.AddListener([&settings, &window](Setting changed) {
    if (changed == Setting::Kiosk) window.SetFullscreen(settings.On(Setting::Kiosk), settings.On(Setting::Kiosk));
  });
}

WindowMode::~WindowMode() { settings_.RemoveListener(listener_); }

int RunDesktop(const Options& o) {
  LogFile logFile;
  if (!o.log.empty() && !logFile.Open(o.log)) {
    std::fprintf(stderr, "bibo: --log %s: cannot write the file\n", o.log.c_str());
    return 2;
  }
  // The window opens first: it is the engine's renderer, and it reshapes itself when a scene turns
  // the screen.
  std::string why;
  eng::PrepareGlDiskCache(kAppFolder);
  const std::string cache = eng::XdgFolderPath(eng::XdgFolder::Cache);
  auto window = eng::DesktopWindow::Open(
      {.title = "Bibo", .pictureCache = cache.empty() ? "" : cache + "/" + kAppFolder + "/pictures"}, &why);
  if (!window) {
    // One line, not a log: a terminal without a display learns what to do instead.
    std::fprintf(stderr, "bibo: no display to open a window on (%s); play without one with --headless\n",
                 why.c_str());
    return 2;
  }
  StderrWarnings warnings;
  eng::DesktopWindow& screen = *window;
  eng::PlatformServices services;
  eng::KeepAudioUntilExit();
  services.microphone = std::make_unique<eng::Microphone>(eng::CreateSdlCapture());
  services.links = eng::CreateDesktopLinkOpener();
  services.network = eng::CreateDesktopNetworkStatus();
  services.renderer = std::move(window);
  LoadLanguage(DataDir(o) + "/po");
  std::string adsNotice;
  services.ads = std::make_unique<HouseAdNetwork>(LoadAdSettings(o, &adsNotice), std::random_device{}());
  services.capture = eng::CreateOffscreenCapture();
  services.folders = eng::CreateDesktopAppFolders(kAppFolder);
  auto pacer = std::make_unique<eng::DesktopFramePacer>();
  const eng::DesktopFramePacer& frames = *pacer;
  services.pacer = std::move(pacer);
  services.share = CreateShareSheetPanel("share_sheet");
  InstalledGrownUpSettings grownUpSettings;  // outlives every scene object
  eng::Engine engine(DataDir(o), std::move(services));
  ConfigureEngine(engine);
  // A new seed per launch, so the balloons fly differently every time; --seed repeats a launch.
  engine.random().Seed(o.seed.value_or(static_cast<uint32_t>(std::random_device{}())));
  engine.SetTargetFrameRate(o.fps);
  if (o.maxObjects) engine.SetObjectCeiling(*o.maxObjects);
  engine.store().Open(o.store.empty() ? ProgressPath() : o.store);
  std::string notice = StripText(engine, adsNotice, 0, o.fps);
  if (!notice.empty()) screen.SetBanner(notice);
  GrownUpsOfRun grownUps(grownUpSettings.settings, engine, o);
  WindowMode windowMode(grownUpSettings.settings, screen);
  if (std::string why; !LoadFirstScene(engine, o, &why)) {
    // A parent sees what is wrong in the window itself, not only on a terminal they may not have.
    eng::LogWarning("APP: cannot start: " + why);
    // The message ends with what is wrong ("missing picture file '...'"); it starts with the file that needs it.
    std::string what = why.substr(why.rfind(": ") == std::string::npos ? 0 : why.rfind(": ") + 2);
    what = what.substr(0, what.find(" (looked for"));
    std::string where = std::filesystem::path(why.substr(0, why.find(':'))).filename().string();
    screen.SetIcon(DataDir(o) + "/icon.svg");
    screen.ShowProblem({"Bibo cannot start", "Something it needs is missing or damaged:", Shorten(what, 70),
                        where.empty() ? "" : "(needed by " + Shorten(where, 50) + ")", "",
                        "Reinstall Bibo, or start it with --data FOLDER naming its data folder.",
                        "Press Escape or close the window to leave."},
                       o.frames);
    return 2;
  }
  // Declared after the engine so it stops pulling the mixer before the mixer goes.
  auto speakers = eng::AudioOutput::Open(engine.mixer());
  eng::NullAudioSink silence(engine.mixer());  // keeps clips moving when there are no speakers
  eng::UiInput ui(engine);
  LeavePrompt leave(engine);
  DesktopEvents events(engine, leave);

  double last = eng::MonotonicSeconds();
  for (long frame = 0; !o.frames || frame < *o.frames; ++frame) {
    screen.PollEvents(engine, ui, events);
    if (leave.leaving()) break;
    double start = eng::MonotonicSeconds();
    double elapsed = std::min(start - last, kMaxFrameSeconds);
    last = start;
    // Behaviours map touches to the world through the camera: keep it on the window's design size.
    if (eng::Camera* camera = engine.mainCamera()) camera->SetScreenSize(eng::DesignSize(engine.orientation()));
    engine.Step(elapsed);
    // After the first frame is on the screen, which would otherwise wait for it.
    if (frame == 0) screen.SetIcon(DataDir(o) + "/icon.svg");
    // The store's notice changes while playing: a disk that fills, and room found again.
    if (std::string now = StripText(engine, adsNotice, frame, o.fps); now != notice) screen.SetBanner(notice = now);
    if (!speakers) silence.Advance(elapsed);
    // A press ends the wait: its button sounds at once instead of up to a frame later.
    screen.WaitUntil(frames.NextFrameAt(start));
  }
  engine.store().Flush();
  return 0;
}

}  // namespace bibo
