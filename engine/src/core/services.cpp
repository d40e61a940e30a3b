// SPDX-License-Identifier: MIT
#include "engine/services.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <utility>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace eng {

namespace {

// Decides whether a web or mail address may be opened, and gives platform services a headless form
// that records requests in the trace. CheckOpenableAddress tests the text as a whole, then splits
// it and passes host and query to the helpers above it; the first test to fail writes its reason
// to `why`. The share sheet holds one request at a time: Show opens it, Answer settles it, and
// Finish posts the result to the engine's main-thread queue. FillMissing installs defaults
// wherever no service was set.
constexpr size_t kLongestAddress = 2048;

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A DNS name: labels of letters, digits and inner hyphens, joined by dots.
bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  size_t start = 0;
  while (start <= host.size()) {
    size_t dot = host.find('.', start);
    std::string_view label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // An empty label means a leading, doubled or trailing dot: for "example.com." the last round
    // starts at the end of the text and finds nothing. DNS allows 63 characters in a label and 253
    // in the whole name.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!IsAlnum(c) && c != '-') return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
  return false;
}

// A name anyone can reach: not this machine or the local network (localhost, a name without a dot,
// .local, .localhost, .internal, .home.arpa), and no IP address written out (a public page has a name).
bool IsPublicHostName(std::string_view host, std::string* why) {
  if (!IsHostName(host)) {
    *why = "no plain host name after https:// (user names and odd hosts are refused)";
    return false;
  }
  std::string lower(host);
  // Host names ignore case, so "Printer.LOCAL" has to meet the suffix tests below in lower case.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  size_t dot = lower.rfind('.');
  std::string_view last = std::string_view(lower).substr(dot == std::string::npos ? 0 : dot + 1);
  if (std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    *why = "an IP address; the app opens named pages only";
    return false;
  }
  // The dot at the front of each suffix keeps the match to whole labels: "nas.local" is refused,
  // "nas.notlocal" is not.
  if (dot == std::string::npos || lower == "localhost" || lower.ends_with(".localhost") || lower.ends_with(".local") ||
      lower.ends_with(".internal") || lower.ends_with(".home.arpa") || lower == "localhost.localdomain") {
    *why = "a host of this machine or the local network";
    return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX escapes; false for a broken escape.
bool Decode(std::string_view text, std::string* out) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out->push_back(text[i]);
      continue;
    }
    // A digit past the end counts as -1, so a final "%4" is as broken as "%zz". "%41" gives 4 * 16
    // + 1 = 65, an 'A'. The result is not decoded again: "%2541" becomes the text "%41".
    int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1, lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    out->push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// Control characters, and the marks that reorder or hide text (U+061C, U+200E/F, U+202A-E, U+2066-9):
// an address shown to a parent must read as it goes.
bool HasHiddenCharacters(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x20 || b == 0x7f) return true;
    // Bytes past the end read as 0, which matches none of the tests below, so a sequence cut short
    // is simply no mark.
    auto at = [&](size_t k) { return i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0; };
    // The marks are compared as UTF-8 bytes: U+061C is D8 9C, U+202E is E2 80 AE and U+2066 is E2
    // 81 A6.
    if (b == 0xd8 && at(1) == 0x9c) return true;
    if (b == 0xe2 && at(1) == 0x80 && (at(2) == 0x8e || at(2) == 0x8f || (at(2) >= 0xaa && at(2) <= 0xae))) return true;
    if (b == 0xe2 && at(1) == 0x81 && at(2) >= 0xa6 && at(2) <= 0xa9) return true;
  }
  return false;
}

// Path or query text: unreserved characters, sub-delimiters, ':', '@', '/', '?' and escapes.
bool IsUrlText(std::string_view text) {
  for (char c : text)
    if (!IsAlnum(c) && std::string_view("-._~!$&'()*+,;=:@/?%").find(c) == std::string_view::npos) return false;
  return true;
}

// "key=value&key=value" with every key among `allowed`.
template <class Keys>
bool CheckQuery(std::string_view query, const Keys& allowed, std::string* why) {
  size_t start = 0;
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    std::string_view pair = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    // The key is compared as written, so one spelled with escapes does not match its plain form.
    // An empty query or a trailing '&' gives an empty key, which must be in `allowed` like the
    // others.
    std::string_view key = pair.substr(0, pair.find('='));
    if (std::find(std::begin(allowed), std::end(allowed), key) == std::end(allowed)) {
      *why = "the query key '" + std::string(key) + "' is not one the app uses";
      return false;
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return true;
}

}  // namespace

// `why` must not be null; it is written on refusal and left alone on success. `queryKeys` applies
// to https addresses, while mail has its own fixed keys.
bool CheckOpenableAddress(std::string_view url, const std::vector<std::string>& queryKeys, std::string* why) {
  if (url.size() > kLongestAddress) {
    *why = "longer than " + std::to_string(kLongestAddress) + " characters";
    return false;
  }
  for (unsigned char ch : url)
    if (ch < 0x21 || ch >= 0x7f) {
      *why = "only printable ASCII is allowed (no spaces, control or non-ASCII characters; escape them as %XX)";
      return false;
    }
  std::string decoded;
  // The decoded copy serves this test alone: "%0A" and "%E2%80%AE" are caught here, while the
  // later tests read the address as written.
  if (!Decode(url, &decoded) || HasHiddenCharacters(decoded)) {
    *why = "a broken %XX escape, or an escaped control or text-direction character";
    return false;
  }
  // '#' and square brackets are not in the accepted set, so fragments and bracketed IPv6 hosts end
  // here.
  if (!IsUrlText(url)) {
    *why = "a character that has no place in an address";
    return false;
  }
  std::string_view rest;
  bool mail = url.starts_with("mailto:");
  if (url.starts_with("https://")) rest = url.substr(8);
  else if (mail) rest = url.substr(7);
  else {
    *why = "only https:// and mailto: addresses are opened";
    return false;
  }
  // `q` is kept because a missing query is accepted, while a bare '?' is a query with one empty
  // key.
  size_t q = rest.find('?');
  std::string_view query = q == std::string_view::npos ? std::string_view() : rest.substr(q + 1);
  std::string_view before = rest.substr(0, q);
  if (mail) {
    size_t at = before.find('@');
    std::string_view local = before.substr(0, at);
    bool plainLocal = !local.empty() && std::all_of(local.begin(), local.end(), [](char c) {
      return IsAlnum(c) || std::string_view("._+-").find(c) != std::string_view::npos;
    });
    // The split is at the first '@', so a second one, or a comma starting another recipient, lands
    // in the host part and fails IsHostName.
    if (at == std::string_view::npos || !plainLocal || !IsHostName(before.substr(at + 1))) {
      *why = "a mail address is one name@host";
      return false;
    }
    // The host's form is already known to be good, so a refusal here is for an IP address or a
    // local host, with that reason in `why`.
    if (!IsPublicHostName(before.substr(at + 1), why)) return false;
    constexpr std::string_view kMailKeys[] = {"subject", "body"};
    return q == std::string_view::npos || CheckQuery(query, kMailKeys, why);
  }
  size_t slash = before.find('/');
  std::string_view authority = before.substr(0, slash);
  std::string_view host = authority.substr(0, authority.find(':'));
  if (!IsPublicHostName(host, why)) return false;
  if (host.size() < authority.size()) {
    std::string_view port = authority.substr(host.size() + 1);
    int number = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars stops at the first character that is no digit, so `end` must reach the end of the
    // port: "80x" is refused. The empty test comes before port[0] is read, and "080" is refused
    // for its leading zero.
    if (port.empty() || port.size() > 5 || ec != std::errc() || end != port.data() + port.size() || port[0] == '0' ||
        number < 1 || number > 65535) {
      *why = "a port is a number from 1 to 65535";
      return false;
    }
  }
  return q == std::string_view::npos || CheckQuery(query, queryKeys, why);
}

bool IsOpenableAddress(std::string_view url, const std::vector<std::string>& queryKeys) {
  std::string why;
  return CheckOpenableAddress(url, queryKeys, &why);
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
  // fclose writes out what is still buffered, so a full disk may show only here. It stands before
  // `&& ok` so that the file is closed even after a short write.
  if (f) ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(part, path, ec);
  if (!ok || ec) {
    // Success has been decided by now, so `ec` may be overwritten. The old target is untouched, as
    // only the rename replaces it.
    std::filesystem::remove(part, ec);
    LogWarning("PLATFORM: cannot write '" + path + "' (is the folder there and writable?)");
    return false;
  }
  return true;
}

std::string HeadlessAppFolders::CacheFolder() {
  std::error_code ec;
  // The path is made once and kept; the process id keeps programs running side by side apart.
  if (cache_.empty())
    cache_ = (std::filesystem::temp_directory_path(ec) / (app_ + "-cache-" + std::to_string(getpid()))).string();
  // Repeated on every call, so a folder deleted meanwhile comes back. An error is not reported
  // here: the path is returned all the same, and a later WriteFile into it fails with a warning.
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
  // Settles a request still open before its callback is replaced; with none open, Answer returns
  // false and nothing happens.
  Answer(ShareResult::NotShared, "");
  engine_ = &engine;
  ++requests_;
  open_ = std::move(request.done);
  leavesDevice_ = std::move(request.leavesDevice);
  if (trace_) trace_->Emit("share", {{"file", request.file}, {"subject", request.subject}, {"text", request.text}});
}

bool HeadlessShareSheet::Answer(ShareResult result, const std::string& app) {
  if (!open_ || !engine_) return false;
  // Here the answer waits until `leavesDevice_` calls the function it is given. The request stays
  // open until then, though Answer already returns true.
  if (app == kEmailShareTarget && leavesDevice_) {
    leavesDevice_([this, result, app, request = requests_] {
      // Show may have opened another request meanwhile: a continuation made for request 3 does
      // nothing once requests_ is 4. It holds `this`, so the sheet must outlive it.
      if (request == requests_) Finish(result, app);
    });
    return true;
  }
  Finish(result, app);
  return true;
}

void HeadlessShareSheet::Finish(ShareResult result, const std::string& app) {
  if (!open_ || !engine_) return;
  // As a device's sheet would, the answer reaches the game through the main-thread queue.
  engine_->mainThread().Post([done = std::move(open_), result, app] { done(result, app); });
  // A moved-from callback need not be empty, and open_ is what marks a request as open: clearing
  // it makes a second answer do nothing.
  open_ = nullptr;
  leavesDevice_ = nullptr;
}

// Services already set are kept. `trace` may be null, since the headless methods here test it
// before each event.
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
