// SPDX-License-Identifier: MIT
#include "shell/share_button.h"

#include <filesystem>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "shell/parental_gate.h"
#include "shell/share_feedback.h"
#include "shell/store_links.h"

namespace bibo {

namespace {
constexpr const char* kSharedFile = "shared img.png";
}  // namespace

void ShareButton::Describe(eng::TypeBuilder<ShareButton>& t) {
  t.Field("shareMessage", &ShareButton::shareMessage);
  t.Field("flashTemplate", &ShareButton::flashTemplate);
  t.Field("resultTemplate", &ShareButton::resultTemplate);
  t.Handler("ClickShareButton", &ShareButton::ClickShareButton);
}

void ShareButton::ClickShareButton() {
  shareMessage = ShareText(engine());
  StartRoutine(TakeScreenshotAndShare());
}

eng::Routine ShareButton::TakeScreenshotAndShare() {
  co_await eng::WaitForEndOfFrame{};  // everything of the frame is drawn
  eng::PlatformServices& platform = engine().services();
  eng::RgbImage image;
  std::vector<uint8_t> png;
  if (!platform.capture->Capture(engine(), &image) || !platform.capture->EncodePng(image, &png)) {
    eng::LogWarning("SHARE: the screen could not be read; nothing is shared");
    co_return;
  }
  std::string folder = platform.folders->CacheFolder();
  if (folder.empty()) co_return;
  std::string path = (std::filesystem::path(folder) / kSharedFile).string();
  const int width = image.width, height = image.height;
  image = {};  // the file holds the picture from here on
  if (!platform.folders->WriteFile(path, png)) co_return;
  eng::Object* flash = flashTemplate ? engine().Instantiate(*flashTemplate, eng::Vec3{}) : nullptr;
  if (auto* camera = flash ? flash->GetComponent<CameraFlash>() : nullptr) camera->ShowPicture(path, width, height);
  eng::ShareRequest request;
  request.file = path;
  request.subject = engine().ConfigString("shareSubject");
  request.text = shareMessage;
  // The engine and the templates outlive the sheet; this button may not (the scene can change). The
  // picture on the sheet goes with the sheet, or with the result when the sheet does not say.
  const eng::ObjectHandle shot = flash ? flash->handle() : eng::ObjectHandle{};
  request.closed = [e = &engine(), shot] {
    if (eng::Object* shown = e->Resolve(shot)) e->Destroy(shown);
  };
  request.done = [e = &engine(), shot, badge = resultTemplate](eng::ShareResult result, const std::string& app) {
    eng::LogInfo(std::string("Share result: ") + eng::ShareResultName(result) + ", selected app: " + app);
    if (eng::Object* shown = e->Resolve(shot)) e->Destroy(shown);
    if (app.empty() || !badge) return;  // the sheet was closed without a choice
    eng::Object* copy = e->Instantiate(*badge, eng::Vec3{});
    if (auto* b = copy ? copy->GetComponent<ShareResultBadge>() : nullptr) b->Show(result != eng::ShareResult::NotShared);
  };
  // Saving and copying keep the picture on the device; a mail takes it away, past the grown-ups' gate.
  request.leavesDevice = [e = &engine()](std::function<void()> go) { ParentalGate::Ask(*e, std::move(go)); };
  platform.share->Show(engine(), std::move(request));
}

ENG_REGISTER_COMPONENT(ShareButton)

}  // namespace bibo
