// SPDX-License-Identifier: MIT
#pragma once
// Platform services: what the engine asks of the device, each behind one small interface, handed to
// the engine in one bundle when it is built. The desktop backend provides real ones; their headless
// twins write what was asked to the trace and take their state from the input script.
//
// Adding a service: its interface and headless twin here (and in services.cpp), a member of
// PlatformServices that FillMissing gives the twin, and a desktop implementation in the backend.
// Behaviours reach it as engine().services().member.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ad_network.h"
#include "engine/microphone.h"

namespace eng {

class Engine;
class Trace;

enum class Reachability { NotReachable, CarrierData, LocalAreaNetwork };

/// Opens outbound addresses.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// Hands an address to the desktop (or records it); the address was already checked.
  virtual void Open(const std::string& url) = 0;
};

/// Tells whether the internet can be reached, without sending anything.
class NetworkStatus {
 public:
  virtual ~NetworkStatus() = default;
  virtual Reachability Current() = 0;
};

/// Something drawn at step 9 of the frame (the desktop window or the offscreen renderer).
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void Render(Engine& engine) = 0;
};

/// A picture of 24-bit RGB pixels (8 bits each for red, green and blue, no alpha), rows from the top.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  ///< width * height * 3 bytes
};

/// Reads what the screen shows and encodes pictures.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  /// The screen as drawn for the current frame, at the screen's size in px; false when there is none.
  virtual bool Capture(Engine& engine, RgbImage* out) = 0;
  /// The picture as PNG file bytes; false when it cannot be encoded.
  virtual bool EncodePng(const RgbImage& image, std::vector<uint8_t>* png) = 0;
};

/// The app's own folders on the device, and writing files there.
class AppFolders {
 public:
  virtual ~AppFolders() = default;
  /// The app's temporary cache folder (created when missing); "" when there is none.
  virtual std::string CacheFolder() = 0;
  /// Writes all bytes to `path`, replacing a file of that name only once the new one is complete;
  /// false (and a warning) when it cannot.
  virtual bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
};

/// Paces the frames: the desktop waits out each frame to the target rate.
class FramePacer {
 public:
  virtual ~FramePacer() = default;
  virtual void SetTargetFrameRate(int fps) = 0;
};

enum class ShareResult { Shared, NotShared, Undetermined };
/// "Shared", "NotShared", "Undetermined".
const char* ShareResultName(ShareResult result);

/// The share target that sends the file off the device.
inline constexpr const char* kEmailShareTarget = "Email";

/// One share: a file, a subject and a text; `done` receives the result and the name of the target the
/// user chose ("" when none), on the main thread.
struct ShareRequest {
  std::string file;
  std::string subject;
  std::string text;
  std::function<void(ShareResult, const std::string& app)> done;
  /// Runs on the main thread before a target that sends the file off the device (kEmailShareTarget):
  /// that target goes on only once `go` is called, so the app can ask a grown-up first; meanwhile the
  /// sheet stays open. Empty: the target goes on at once.
  std::function<void(std::function<void()> go)> leavesDevice = nullptr;
  /// Runs on the main thread when a sheet that shows itself leaves the screen, which may be before the
  /// result (a mail program still has the message). Empty: nothing to tell.
  std::function<void()> closed = nullptr;
};

/// The share sheet: offers a file to the targets the device has.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void Show(Engine& engine, ShareRequest request) = 0;
};

/// True for addresses the app may open: https://host[:port]/path?query whose query keys are all among
/// `queryKeys` (those of the app's own addresses), or mailto:name@host?subject=...&body=...;
/// printable ASCII only, at most 2048 characters, nothing escaped that hides or reorders text.
/// Otherwise false and *why.
bool CheckOpenableAddress(std::string_view url, const std::vector<std::string>& queryKeys, std::string* why);
bool IsOpenableAddress(std::string_view url, const std::vector<std::string>& queryKeys);

/// Records each opened address as a "link" trace event (`url`).
class HeadlessLinkOpener : public LinkOpener {
 public:
  explicit HeadlessLinkOpener(Trace* trace) : trace_(trace) {}
  void Open(const std::string& url) override;

 private:
  Trace* trace_;
};

/// Online until told otherwise; each change is a "network" trace event (`online`).
class HeadlessNetworkStatus : public NetworkStatus {
 public:
  explicit HeadlessNetworkStatus(Trace* trace) : trace_(trace) {}
  Reachability Current() override { return online_ ? Reachability::LocalAreaNetwork : Reachability::NotReachable; }
  void SetOnline(bool online);

 private:
  Trace* trace_;
  bool online_ = true;
};

/// No screen to read (a headless engine without an offscreen renderer): every capture fails.
class NoScreenCapture : public ScreenCapture {
 public:
  bool Capture(Engine&, RgbImage*) override { return false; }
  bool EncodePng(const RgbImage&, std::vector<uint8_t>*) override { return false; }
};

/// A cache folder chosen by the runner (by default a fresh one below the system's temporary folder,
/// made on first use); the first use is a "cache" trace event (`path`), each written file a "file" event
/// (`path`, `bytes`).
class HeadlessAppFolders : public AppFolders {
 public:
  /// `cache` "": a fresh folder "<app>-cache-<process id>" on first use.
  HeadlessAppFolders(Trace* trace, std::string cache, std::string app = "app")
      : trace_(trace), cache_(std::move(cache)), app_(std::move(app)) {}
  std::string CacheFolder() override;
  bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) override;

 private:
  Trace* trace_;
  std::string cache_;
  std::string app_;
  bool announced_ = false;
};

/// Frames come at the runner's fixed step; each request is a "framerate" trace event (`fps`).
class HeadlessFramePacer : public FramePacer {
 public:
  explicit HeadlessFramePacer(Trace* trace) : trace_(trace) {}
  void SetTargetFrameRate(int fps) override;

 private:
  Trace* trace_;
};

/// Each request is a "share" trace event (`file`, `subject`, `text`); the script's "share" lines
/// answer the open request (Answer), the e-mail target past the request's `leavesDevice`. A request
/// that comes while one is open answers that one NotShared first.
class HeadlessShareSheet : public ShareSheet {
 public:
  explicit HeadlessShareSheet(Trace* trace) : trace_(trace) {}
  void Show(Engine& engine, ShareRequest request) override;
  /// Ends the open request with this result; false when none is open.
  bool Answer(ShareResult result, const std::string& app);

 private:
  void Finish(ShareResult result, const std::string& app);
  Trace* trace_;
  Engine* engine_ = nullptr;
  std::function<void(ShareResult, const std::string&)> open_;
  std::function<void(std::function<void()>)> leavesDevice_;
  int requests_ = 0;  // numbers the requests, so a late `go` answers none but its own
};

/// The bundle. A member left empty gets its headless twin (no microphone, nothing drawn, no screen
/// to capture).
struct PlatformServices {
  std::unique_ptr<Microphone> microphone;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<NetworkStatus> network;
  /// May stay empty: then nothing is drawn.
  std::unique_ptr<FrameRenderer> renderer;
  /// May stay empty: then no advert is requested or shown .
  std::unique_ptr<AdNetwork> ads;
  std::unique_ptr<ScreenCapture> capture;
  std::unique_ptr<AppFolders> folders;
  std::unique_ptr<FramePacer> pacer;
  std::unique_ptr<ShareSheet> share;

  /// Gives every empty member its headless twin, writing to `trace` (may be null).
  void FillMissing(Trace* trace);
};

}  // namespace eng
