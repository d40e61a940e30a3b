// SPDX-License-Identifier: MIT
#include "web.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/texts.h"
#include "engine/backend.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/microphone.h"
#include "engine/mixer.h"
#include "engine/trace.h"
#include "engine/ui_input.h"
#include "engine/web.h"
#include "grown_ups.h"
#include "platform/share_sheet_panel.h"
#include "shell/leave_prompt.h"
#include "startup.h"

namespace bibo {

namespace {

// A frame longer than this (a tab in the background, a stall) advances the game by this much only.
constexpr double kMaxFrameSeconds = 0.1;

// Escape asks before leaving, as on the desktop; a page has no close button of its own to pass on.
struct PageKeys : eng::WindowListener {
  explicit PageKeys(LeavePrompt& l) : leave(l) {}
  void OnKey(const eng::KeyEvent& key) override {
    if (key.key == "Escape" && key.down && !key.repeat) leave.Ask();
  }
  LeavePrompt& leave;
};

// Everything the page runs on, alive for as long as the page.
struct Page {
  Options options;
  InstalledGrownUpSettings grownUpSettings;  // outlives every scene object
  std::unique_ptr<eng::WebWindow> window;
  eng::WebWindow* screen = nullptr;
  eng::WebFramePacer* pacer = nullptr;
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::AudioOutput> speakers;
  std::unique_ptr<eng::NullAudioSink> silence;
  std::unique_ptr<eng::UiInput> ui;
  std::unique_ptr<LeavePrompt> leave;
  std::unique_ptr<PageKeys> keys;
  std::vector<std::string> storeFiles;  // the database, its journal and the grown-ups' settings, kept in IndexedDB
  bool kept = true;        // the browser keeps the folder: else the strip says the progress is not kept
  std::string adsNotice;   // a mistake in the parent's advert settings
  std::string notice;      // on the strip now
  long frame = 0;
  std::unique_ptr<GrownUpsOfRun> grownUps;
  eng::Trace trace;
  double last = 0;
};

void Frame(Page& p) {
  eng::Engine& engine = *p.engine;
  p.screen->PollEvents(engine, *p.ui, *p.keys);
  if (p.leave->leaving()) {
    engine.store().Flush();
    eng::WebFolderSync::Update(p.storeFiles);
    eng::LeaveWebPage();
    return;
  }
  double start = eng::MonotonicSeconds();
  if (!p.pacer->Due(p.last, start)) return;
  double elapsed = std::min(start - p.last, kMaxFrameSeconds);
  p.last = start;
  // Behaviours map touches to the world through the camera: keep it on the design size.
  if (eng::Camera* camera = engine.mainCamera()) camera->SetScreenSize(eng::DesignSize(engine.orientation()));
  engine.Step(elapsed);
  // The store's notice changes while playing: a disk that fills, and room found again.
  if (std::string now = StripText(engine, p.adsNotice, ++p.frame, p.options.fps); p.kept && now != p.notice)
    p.screen->SetBanner(p.notice = now);
  if (!p.speakers) p.silence->Advance(elapsed);
  eng::WebFolderSync::Update(p.storeFiles);
}

void Start(Page& p, bool kept) {
  const Options& o = p.options;
  eng::PlatformServices services;
  services.microphone = std::make_unique<eng::Microphone>(eng::CreateWebCapture());
  services.links = eng::CreateWebLinkOpener();
  services.network = eng::CreateWebNetworkStatus();
  services.renderer = std::move(p.window);
  LoadLanguage(DataDir(o) + "/po");  // before the advert settings, whose notice is in the grown-up's language
  services.ads = std::make_unique<HouseAdNetwork>(LoadAdSettings(o, &p.adsNotice), std::random_device{}());
  services.capture = eng::CreateOffscreenCapture();
  services.folders = eng::CreateDesktopAppFolders(kAppFolder);
  auto pacer = std::make_unique<eng::WebFramePacer>();
  p.pacer = pacer.get();
  services.pacer = std::move(pacer);
  // A page has no pictures folder: "save" is the browser's download of the picture.
  services.share = CreateShareSheetPanel("share_sheet", [](const std::string& file, const std::string& name) {
    if (!eng::OfferWebDownload(file, name, "image/png")) {
      eng::LogWarning("SHARE: cannot read the picture '" + file + "' to download it");
      return false;
    }
    eng::LogInfo("SHARE: picture offered as the download '" + name + "'");
    return true;
  });
  p.engine = std::make_unique<eng::Engine>(DataDir(o), std::move(services));
  eng::Engine& engine = *p.engine;
  ConfigureEngine(engine);
  engine.random().Seed(o.seed.value_or(static_cast<uint32_t>(std::random_device{}())));
  engine.SetTargetFrameRate(o.fps);
  if (o.maxObjects) engine.SetObjectCeiling(*o.maxObjects);
  // The page's tests follow the app through its trace, as the headless runner's do.
  if (std::string file = eng::WebTracePath(); !file.empty() && p.trace.Open(file)) {
    engine.SetTrace(&p.trace);
    eng::AddLogSink([&p](eng::LogLevel level, std::string_view text) {
      p.trace.Emit("log", {{"level", level == eng::LogLevel::Info ? "info" : "warning"}, {"text", text}});
    });
  }
  const std::string path = eng::SettingsStore::DefaultPath(kAppFolder);
  engine.store().Open(path);
  p.storeFiles = {path, path + "-wal", o.config};
  p.kept = kept;
  if (!kept)
    p.screen->SetBanner("This browser keeps no progress: coins and friends are gone when the page closes");
  else if (!(p.notice = StripText(engine, p.adsNotice, 0, o.fps)).empty())
    p.screen->SetBanner(p.notice);
  p.grownUps = std::make_unique<GrownUpsOfRun>(p.grownUpSettings.settings, engine, o);
  if (std::string why; !LoadFirstScene(engine, o, &why)) {
    eng::LogWarning("APP: cannot start: " + why);
    p.screen->ShowProblem({"Bibo cannot start", "Something it needs is missing or damaged:", why.substr(0, 70), "",
                           "Load the page again; if this stays, the page was not built completely."});
    return;
  }
  // Opened before the first tap: the browser lets it play from that tap on.
  p.speakers = eng::AudioOutput::Open(engine.mixer());
  p.silence = std::make_unique<eng::NullAudioSink>(engine.mixer());
  p.ui = std::make_unique<eng::UiInput>(engine);
  p.leave = std::make_unique<LeavePrompt>(engine);
  p.keys = std::make_unique<PageKeys>(*p.leave);
  p.last = eng::MonotonicSeconds();
  eng::RunWebFrames([&p] { Frame(p); });
}

}  // namespace

int RunWeb(const Options& o) {
  static Page page;  // the page's frames use it after this returns
  page.options = o;
  // The grown-ups' settings file lives beside the progress, in the folder the browser keeps.
  const std::string folder = std::filesystem::path(eng::SettingsStore::DefaultPath(kAppFolder)).parent_path().string();
  if (page.options.config.empty()) page.options.config = folder + "/settings.ini";
  std::string why;
  page.window = eng::WebWindow::Open("Bibo", &why);
  if (!page.window) {
    eng::LogWarning("APP: " + why);
    return 2;
  }
  page.screen = page.window.get();
  eng::KeepAudioUntilExit();
  // The progress is read from the browser's storage before anything else reads the store.
  eng::WebFolderSync::Load(folder, [](bool kept) { Start(page, kept); });
  return 0;
}

}  // namespace bibo
