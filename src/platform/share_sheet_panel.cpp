// SPDX-License-Identifier: MIT
// The share sheet of the desktop app: a panel in the window with big picture buttons. The picture
// goes to its keeper (the pictures folder on the desktop), to the mail program or to the clipboard
// through the backend's building blocks, which start their programs directly with the file, subject
// and text as plain arguments.
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/desktop_programs.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/xdg_folders.h"
#include "platform/share_sheet_panel.h"

namespace bibo {

using namespace eng;

namespace {

namespace fs = std::filesystem;

// "Bibo 2026-12-24 10-30-00.png", at the time of the click.
std::string NewPictureName() {
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", std::localtime(&now));
  return std::string("Bibo ") + stamp + ".png";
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

class ShareSheetPanel : public ShareSheet {
 public:
  ShareSheetPanel(std::string sheetTemplate, PictureKeeper keep)
      : template_(std::move(sheetTemplate)), keep_(std::move(keep)), port_(std::make_shared<ResultPort>()) {}
  ~ShareSheetPanel() override {
    std::lock_guard lock(port_->mutex);
    port_->engine = nullptr;
  }

  void Show(Engine& engine, ShareRequest request) override {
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
    Bind(*panel, "EmailButton", [this] {
      // The mail leaves the device: the request decides first (a grown-up's question).
      if (!request_.leavesDevice) return Email();
      request_.leavesDevice([this, shown = panel_] {
        if (shown == panel_) Email();
      });
    });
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
    Finish(keep_(request_.file, NewPictureName()) ? ShareResult::Shared : ShareResult::NotShared, "Pictures");
  }

  void Email() {
    // The result comes once the mail program has the message, on the waiter's thread.
    auto done = std::move(request_.done);
    request_.done = nullptr;
    bool started = ComposeMail({request_.subject, request_.text, request_.file},
                               [port = port_, done](bool handedOn) {
                                 ShareResult result = handedOn ? ShareResult::Undetermined : ShareResult::NotShared;
                                 std::lock_guard lock(port->mutex);
                                 if (port->engine && done)
                                   port->engine->mainThread().Post([done, result] { done(result, "Email"); });
                               });
    Close();
    if (!started && done) done(ShareResult::NotShared, "Email");
  }

  void Copy() {
    bool copied = CopyFileToClipboard(request_.file, "image/png");
    if (!copied) LogWarning("SHARE: the picture was not copied (install wl-clipboard or xclip)");
    Finish(copied ? ShareResult::Shared : ShareResult::NotShared, "Clipboard");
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
    if (auto closed = std::move(request_.closed)) {
      request_.closed = nullptr;
      closed();
    }
  }

  std::string template_;
  PictureKeeper keep_;
  Engine* engine_ = nullptr;
  ObjectHandle panel_;
  ShareRequest request_;
  std::shared_ptr<ResultPort> port_;
};

}  // namespace

bool SaveInPicturesFolder(const std::string& file, const std::string& name) {
  std::error_code ec;
  fs::path folder = XdgFolderPath(XdgFolder::Pictures);
  fs::create_directories(folder, ec);
  fs::path target = folder / name;
  fs::path stem = target.stem(), extension = target.extension();
  for (int n = 2; fs::exists(target); ++n) target = folder / (stem.string() + " (" + std::to_string(n) + ")" + extension.string());
  if (folder.empty() || !fs::copy_file(file, target, ec)) {
    LogWarning("SHARE: cannot save the picture in '" + folder.string() + "': " + ec.message());
    return false;
  }
  LogInfo("SHARE: picture saved as " + target.string());
  return true;
}

std::unique_ptr<eng::ShareSheet> CreateShareSheetPanel(std::string sheetTemplate, PictureKeeper keep) {
  return std::make_unique<ShareSheetPanel>(std::move(sheetTemplate), std::move(keep));
}

}  // namespace bibo
