// SPDX-License-Identifier: MIT
#pragma once
// The browser backend (WebAssembly): the page's canvas as the window, the browser's microphone,
// links, reachability and frame pacing, and the store kept in the browser's IndexedDB. The speakers,
// screen capture and app folders are the SDL and desktop ones, which work in the browser as they are.
// Only the browser build has it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/microphone.h"
#include "engine/services.h"

namespace eng {

/// The page's canvas, filling the page at the screen's pixel density. Pointer and key input as in the
/// desktop window; fullscreen is the page's own (its button, or the browser's F11).
class WebWindow : public FrameRenderer {
 public:
  /// nullptr and *why when the browser cannot draw (no WebGL and no 2D canvas).
  static std::unique_ptr<WebWindow> Open(const std::string& title, std::string* why);
  ~WebWindow() override;
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  /// Handles the pending pointer and key events (queued for the next frame's input step).
  void PollEvents(Engine& engine, UiInput& ui, WindowListener& listener);
  /// Draws the frame letterboxed into the canvas, when it differs from the last one drawn.
  void Render(Engine& engine) override;
  /// Shows `lines` (a heading, then plain lines) instead of the app, until the page is left.
  void ShowProblem(const std::vector<std::string>& lines);
  /// A line shown along the top of every frame drawn from now on ("" for none).
  void SetBanner(std::string text);

 private:
  struct State;
  explicit WebWindow(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

/// The browser's microphone ("Microphone"), asked for with RequestAccess: listed from then on unless
/// the user refuses or the browser has none. Captures through Web Audio at the rate asked for.
std::unique_ptr<CaptureBackend> CreateWebCapture();
/// Opens addresses in a new browser tab (mailto: in the mail program the browser uses).
std::unique_ptr<LinkOpener> CreateWebLinkOpener();
/// Reachability from navigator.onLine: the local network or nothing (a browser tells no more).
std::unique_ptr<NetworkStatus> CreateWebNetworkStatus();

/// Frames come from the browser's animation frames; this keeps the ones that fall due at the
/// target rate.
class WebFramePacer : public FramePacer {
 public:
  void SetTargetFrameRate(int fps) override { fps_ = fps > 0 ? fps : 1; }
  /// True when a frame is due at `now` (MonotonicSeconds) after one that started at `last`.
  bool Due(double last, double now) const;

 private:
  int fps_ = 30;
};

/// Keeps a folder in the browser's IndexedDB: Load copies it into the page's file system before the
/// app reads it; after that, Update copies changed files back, at most once a second, and at once when
/// the page is hidden or left.
class WebFolderSync {
 public:
  /// Makes `folder` (created if missing) a copy of what IndexedDB holds for it, then calls `ready`
  /// (true) on the main thread; `ready(false)` when the browser keeps no storage (the app then runs
  /// without keeping progress). Call once.
  static void Load(const std::string& folder, std::function<void(bool)> ready);
  /// Call after each frame with the files that may have changed: a file whose size or time changed
  /// is copied back.
  static void Update(const std::vector<std::string>& files);
};

/// Offers the file to the user as a browser download named `name`, of type `mimeType` ("image/png");
/// false when the file cannot be read.
bool OfferWebDownload(const std::string& file, const std::string& name, const std::string& mimeType);

/// The file the page asks for the platform event trace in (index.html?trace, for its tests: the page
/// reads it back from its file system); "" for none.
std::string WebTracePath();

/// Calls `frame` at each of the browser's animation frames, for as long as the page lives.
void RunWebFrames(std::function<void()> frame);
/// Ends the animation frames and leaves the page (back to the one before, if any).
void LeaveWebPage();

}  // namespace eng
