// SPDX-License-Identifier: MIT
#include "shell/share_button.h"

#include <filesystem>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "shell/parental_gate.h"
#include "shell/store_links.h"

namespace bibo {

namespace {
constexpr const char* kSharedFile = "shared img.png";
}  // namespace

void ShareButton::Describe(eng::TypeBuilder<ShareButton>& t) {
  t.Field("shareMessage", &ShareButton::shareMessage);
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
  image = {};  // the file holds the picture from here on
  if (!platform.folders->WriteFile(path, png)) co_return;
  eng::ShareRequest request;
  request.file = path;
  request.subject = engine().ConfigString("shareSubject");
  request.text = shareMessage;
  request.done = [](eng::ShareResult result, const std::string& app) {
    eng::LogInfo(std::string("Share result: ") + eng::ShareResultName(result) + ", selected app: " + app);
  };
  // Saving and copying keep the picture on the device; a mail takes it away, past the grown-ups' gate.
  request.leavesDevice = [e = &engine()](std::function<void()> go) { ParentalGate::Ask(*e, std::move(go)); };
  platform.share->Show(engine(), std::move(request));
}

ENG_REGISTER_COMPONENT(ShareButton)

}  // namespace bibo
