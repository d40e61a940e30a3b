#include "engine/services.h"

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

void PlatformServices::FillMissing(Trace* trace) {
  if (!microphone) microphone = std::make_unique<Microphone>(CreateNoCaptureDevice());
  if (!links) links = std::make_unique<HeadlessLinkOpener>(trace);
  if (!network) network = std::make_unique<HeadlessNetworkStatus>(trace);
}

}  // namespace eng
