#include "engine/services.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace eng {

bool IsOpenableAddress(std::string_view url) {
  for (unsigned char ch : url)
    if (ch < 0x21 || ch == 0x7f) return false;  // no spaces or control characters: one plain address
  if (url.starts_with("https://")) return url.size() > 8 && url[8] != '/';
  if (url.starts_with("mailto:")) return url.size() > 7;
  return false;
}

void HeadlessLinkOpener::Open(const std::string& url) {
  if (trace_) trace_->Emit("link", {{"url", url}});
}

void HeadlessNetworkStatus::SetOnline(bool online) {
  online_ = online;
  if (trace_) trace_->Emit("network", {{"online", online}});
}

const char* ShareResultName(ShareResult result) {
  switch (result) {
    case ShareResult::Shared: return "Shared";
    case ShareResult::NotShared: return "NotShared";
    case ShareResult::Undetermined: return "Undetermined";
  }
  return "Undetermined";
}

bool AppFolders::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Written beside the target and renamed over it: a reader never sees half a file.
  std::string part = path + ".part";
  std::FILE* f = std::fopen(part.c_str(), "wb");
  bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(part, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(part, ec);
    LogWarning("PLATFORM: cannot write '" + path + "' (is the folder there and writable?)");
    return false;
  }
  return true;
}

std::string HeadlessAppFolders::CacheFolder() {
  std::error_code ec;
  if (cache_.empty())
    cache_ = (std::filesystem::temp_directory_path(ec) / ("bibo-cache-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(cache_, ec);
  if (!announced_ && trace_) trace_->Emit("cache", {{"path", cache_}});
  announced_ = true;
  return cache_;
}

bool HeadlessAppFolders::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!AppFolders::WriteFile(path, bytes)) return false;
  if (trace_) trace_->Emit("file", {{"path", path}, {"bytes", bytes.size()}});
  return true;
}

void HeadlessFramePacer::SetTargetFrameRate(int fps) {
  if (trace_) trace_->Emit("framerate", {{"fps", fps}});
}

void HeadlessShareSheet::Show(Engine& engine, ShareRequest request) {
  Answer(ShareResult::NotShared, "");
  engine_ = &engine;
  open_ = std::move(request.done);
  if (trace_) trace_->Emit("share", {{"file", request.file}, {"subject", request.subject}, {"text", request.text}});
}

bool HeadlessShareSheet::Answer(ShareResult result, const std::string& app) {
  if (!open_ || !engine_) return false;
  // As a device's sheet would, the answer reaches the game through the main-thread queue.
  engine_->mainThread().Post([done = std::move(open_), result, app] { done(result, app); });
  open_ = nullptr;
  return true;
}

void PlatformServices::FillMissing(Trace* trace) {
  if (!microphone) microphone = std::make_unique<Microphone>(CreateNoCaptureDevice());
  if (!links) links = std::make_unique<HeadlessLinkOpener>(trace);
  if (!network) network = std::make_unique<HeadlessNetworkStatus>(trace);
  if (!capture) capture = std::make_unique<NoScreenCapture>();
  if (!folders) folders = std::make_unique<HeadlessAppFolders>(trace, "");
  if (!pacer) pacer = std::make_unique<HeadlessFramePacer>(trace);
  if (!share) share = std::make_unique<HeadlessShareSheet>(trace);
}

}  // namespace eng
