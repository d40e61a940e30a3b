// SPDX-License-Identifier: MIT
// The share sheet of the desktop app: a panel in the window with big picture buttons. Its programs
// (xdg-email, wl-copy, xclip) are started directly, never through a shell, with the file, subject and
// text as plain arguments.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/xdg_folders.h"
#include "platform/share_sheet_panel.h"

extern char** environ;

namespace bibo {

using namespace eng;

namespace {

namespace fs = std::filesystem;

// Starts `args` (args[0] is looked up on PATH), stdin from `input` when given; 0 and a warning on failure.
pid_t Start(std::vector<std::string> args, const std::string& input = "") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    LogWarning("SHARE: cannot start " + args[0] + ": " + std::strerror(err));
    return 0;
  }
  return pid;
}

// A free name in `folder`: "Bibo 2026-12-24 10-30-00.png", then " (2)", " (3)"...
fs::path NewPictureName(const fs::path& folder) {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", std::localtime(&now));
  fs::path path = folder / (std::string("Bibo ") + stamp + ".png");
  for (int n = 2; fs::exists(path); ++n) path = folder / (std::string("Bibo ") + stamp + " (" + std::to_string(n) + ").png");
  return path;
}

Object* ChildNamed(Object& root, std::string_view name) {
  for (Object* child : root.children())
    if (child->name() == name) return child;
  return nullptr;
}

// Where a waiter thread hands its result; cleared when the sheet goes, so a mail program still open
// when the app quits neither holds the app up nor posts into a queue that is gone.
struct ResultPort {
  std::mutex mutex;
  Engine* engine = nullptr;
};

class DesktopShareSheet : public ShareSheet {
 public:
  explicit DesktopShareSheet(std::string sheetTemplate)
      : template_(std::move(sheetTemplate)), port_(std::make_shared<ResultPort>()) {}
  ~DesktopShareSheet() override {
    std::lock_guard lock(port_->mutex);
    port_->engine = nullptr;
  }

  void Show(Engine& engine, ShareRequest request) override {
    ReapFinished();
    Finish(ShareResult::NotShared, "");  // a sheet still open gives way to the new one
    std::string error;
    TemplatePtr tmpl = engine.assets().LoadTemplate(template_, &error);
    Object* panel = tmpl ? engine.Instantiate(*tmpl, Vec3{}) : nullptr;
    if (!panel) {
      LogWarning("SHARE: cannot show the share sheet (data/templates/" + template_ + ".json): " + error);
      if (request.done) request.done(ShareResult::NotShared, "");
      return;
    }
    engine_ = &engine;
    {
      std::lock_guard lock(port_->mutex);
      port_->engine = &engine;
    }
    panel_ = panel->handle();
    request_ = std::move(request);
    Bind(*panel, "SaveButton", [this] { SaveToPictures(); });
    Bind(*panel, "EmailButton", [this] { Email(); });
    Bind(*panel, "CopyButton", [this] { Copy(); });
    Bind(*panel, "CancelButton", [this] { Finish(ShareResult::NotShared, ""); });
  }

 private:
  void Bind(Object& panel, std::string_view name, std::function<void()> choice) {
    Object* o = ChildNamed(panel, name);
    auto* button = o ? o->GetComponent<Button>() : nullptr;
    if (button) button->AddListener(*button, std::move(choice));
  }

  void SaveToPictures() {
    std::error_code ec;
    fs::path folder = XdgFolderPath(XdgFolder::Pictures);
    fs::create_directories(folder, ec);
    fs::path target = NewPictureName(folder);
    if (folder.empty() || !fs::copy_file(request_.file, target, ec)) {
      LogWarning("SHARE: cannot save the picture in '" + folder.string() + "': " + ec.message());
      Finish(ShareResult::NotShared, "Pictures");
      return;
    }
    LogInfo("SHARE: picture saved as " + target.string());
    Finish(ShareResult::Shared, "Pictures");
  }

  void Email() {
    pid_t pid = Start({"xdg-email", "--subject", request_.subject, "--body", request_.text, "--attach", request_.file});
    if (!pid) {
      Finish(ShareResult::NotShared, "Email");
      return;
    }
    // xdg-email returns once the mail program has the message; whether it is sent is not known here.
    auto done = std::move(request_.done);
    request_.done = nullptr;
    Close();
    std::thread([pid, port = port_, done = std::move(done)] {
      int status = 0;
      waitpid(pid, &status, 0);
      ShareResult result = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ShareResult::Undetermined
                                                                          : ShareResult::NotShared;
      std::lock_guard lock(port->mutex);
      if (port->engine && done) port->engine->mainThread().Post([done, result] { done(result, "Email"); });
    }).detach();
  }

  void Copy() {
    // wl-copy on Wayland, xclip on X11; they keep serving the clipboard after the sheet closes.
    pid_t pid = 0;
    if (std::getenv("WAYLAND_DISPLAY"))
      pid = Start({"wl-copy", "--type", "image/png"}, request_.file);
    else if (std::getenv("DISPLAY"))
      pid = Start({"xclip", "-selection", "clipboard", "-t", "image/png", "-i", request_.file});
    else
      LogWarning("SHARE: no desktop clipboard here");
    if (pid) children_.push_back(pid);
    else LogWarning("SHARE: the picture was not copied (install wl-clipboard or xclip)");
    Finish(pid ? ShareResult::Shared : ShareResult::NotShared, "Clipboard");
  }

  // Ends the open request with this result and removes the panel.
  void Finish(ShareResult result, const std::string& app) {
    auto done = std::move(request_.done);
    request_.done = nullptr;
    Close();
    if (done) done(result, app);
  }

  void Close() {
    if (engine_)
      if (Object* panel = engine_->Resolve(panel_)) engine_->Destroy(panel);
    panel_ = {};
  }

  void ReapFinished() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  }

  std::string template_;
  Engine* engine_ = nullptr;
  ObjectHandle panel_;
  ShareRequest request_;
  std::shared_ptr<ResultPort> port_;
  std::vector<pid_t> children_;
};

}  // namespace

std::unique_ptr<eng::ShareSheet> CreateShareSheetPanel(std::string sheetTemplate) {
  return std::make_unique<DesktopShareSheet>(std::move(sheetTemplate));
}

}  // namespace bibo
