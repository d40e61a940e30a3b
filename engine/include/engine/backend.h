// SPDX-License-Identifier: MIT
#pragma once
// The desktop backend on SDL2: the window and its pointer input, keys and quit requests, the offscreen
// renderer of headless screenshots, the speakers, the microphone, the desktop's link opener and network
// status (programs, e-mail and the clipboard: engine/desktop_programs.h). Nothing of SDL shows here.
// All of it draws through one renderer: the main camera's background, world sprites and particles by
// sorting order, then the canvases, with the design resolution letterboxed into the target.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/microphone.h"
#include "engine/services.h"

namespace eng {

class Mixer;
class UiInput;

/// Where the design rectangle sits in a window: scaled uniformly to fit, centred, bars around it.
struct Letterbox {
  Vec2 design;     ///< design resolution, px
  Vec2 offset;     ///< window px from the window's top-left corner to the design rectangle's
  float scale = 1; ///< window px per design px

  /// The letterbox of `design` px inside a `window` of px.
  static Letterbox Fit(Vec2 design, Vec2 window);
  /// Window px (origin top-left, y down) to design px (origin bottom-left, y up); points on the bars
  /// map outside 0..design.
  Vec2 WindowToDesign(Vec2 window) const;
  /// Design px (origin bottom-left, y up) to window px (origin top-left, y down).
  Vec2 DesignToWindow(Vec2 design) const;
};

/// Draws frames in software into an image of the design resolution; needs no display.
class OffscreenRenderer : public FrameRenderer {
 public:
  /// `drawOnlyChanges`: a frame draws again only where it differs from the last (the image is the same
  /// as when every frame is drawn whole, which false does).
  explicit OffscreenRenderer(bool drawOnlyChanges = true);
  ~OffscreenRenderer() override;
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  /// Draws the engine's current scene (the image follows the engine's orientation).
  void Render(Engine& engine) override;
  /// Writes the last drawn frame as a PNG file; false (and a warning) when nothing was drawn or the
  /// file cannot be written.
  bool SavePng(const std::string& path) const;
  /// The last frame's colour at image px (origin top-left, y down); transparent black outside.
  Color PixelAt(int x, int y) const;
  /// The last drawn frame as 24-bit RGB; false when nothing was drawn.
  bool ReadRgb(RgbImage* out) const;
  int width() const;
  int height() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// A key of the keyboard as the window passes it on.
struct KeyEvent {
  std::string key;      ///< SDL's name of the key: "Escape", "Tab", "Return", "Space", "Left", "A"...
  bool down = true;     ///< pressed, or released
  bool repeat = false;  ///< a press repeated while the key is held
  bool shift = false;   ///< a Shift key was held
};

/// What the window passes on to the app besides pointer input, which goes to the engine itself.
class WindowListener {
 public:
  virtual ~WindowListener() = default;
  /// A key went down or up, at the next frame's input step in order with the pointer input. F11 is
  /// the window's own (fullscreen) and is not passed on.
  virtual void OnKey(const KeyEvent& key) {}
  /// The window's close button was pressed, or the desktop asks the app to end; called during
  /// PollEvents.
  virtual void OnQuitRequested() {}
};

struct WindowDef {
  std::string title;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  /// Also open under SDL's stand-in video drivers (dummy, offscreen), which draw nowhere: for tests
  /// that feed the window events. Otherwise a window nobody would see counts as no display.
  bool allowStandInDrivers = false;
  /// A folder keeping the pictures rasterized at the window's sizes from one run to the next, so the next
  /// start shows them in its first frame; "" keeps none.
  std::string pictureCache{};
};

/// The desktop window. Pointer events become engine input and UI input at the next frame's input
/// step: the left mouse button also acts as the first touch, SDL finger events feed the touch.
class DesktopWindow : public FrameRenderer {
 public:
  /// Opens a window sized to fit the screen at the orientation's design aspect, never smaller than
  /// kMinimumShortSide; nullptr and *why when there is no display.
  static std::unique_ptr<DesktopWindow> Open(const WindowDef& def, std::string* why);
  /// The smallest window, in window points along its short side, at which the buttons stay big enough
  /// for small fingers.
  static constexpr int kMinimumShortSide = 480;
  ~DesktopWindow() override;
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  /// Handles the pending window, key and pointer events: pointers become engine and UI input, keys and
  /// the request to quit go to `listener`, F11 toggles fullscreen, and the store is flushed when the app
  /// goes to the background.
  void PollEvents(Engine& engine, UiInput& ui, WindowListener& listener);
  /// Waits until `at` (MonotonicSeconds), or less when a press (a mouse button, a finger or a key going
  /// down) arrives first, so that the next frame starts with it, or a large picture has been rasterized,
  /// so that the next frame shows it; what arrives meanwhile waits for the next PollEvents.
  void WaitUntil(double at);
  /// Draws the frame letterboxed into the window and shows it; reshapes the window when the
  /// orientation changed.
  void Render(Engine& engine) override;
  /// Shows `lines` (a heading, then plain lines) instead of the app until Escape or the close button,
  /// redrawing as the window changes; at most `frames` waits of a frame's length when given.
  void ShowProblem(const std::vector<std::string>& lines, std::optional<long> frames);
  /// A line shown along the top of every frame drawn from now on ("" for none).
  void SetBanner(std::string text);
  /// Fills the screen, or goes back to a window; `locked` keeps F11 from leaving fullscreen.
  void SetFullscreen(bool fullscreen, bool locked = false);
  /// Whether the window fills the screen (SetFullscreen, F11).
  bool IsFullscreen() const;
  /// The window's icon (taskbar, switcher) from a picture file (SVG or PNG); false, with a warning, when
  /// it cannot be read.
  bool SetIcon(const std::string& path);

 private:
  struct State;
  explicit DesktopWindow(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

/// Keeps SDL's audio up until the process ends, for an app that leaves at once when asked: shutting
/// it down waits for SDL's ALSA device watcher, which sleeps in 100 ms steps. Call once, before any
/// speaker or microphone opens.
void KeepAudioUntilExit();

/// The speakers: the default output device pulls the mixer from its own thread.
class AudioOutput {
 public:
  /// Opens the default output at the mixer's rate and channels (a buffer of 512 frames, or 1024 when the
  /// device refuses that) and starts playing; nullptr (and a warning) when there is no sound device.
  static std::unique_ptr<AudioOutput> Open(Mixer& mixer);
  /// Stops pulling the mixer (after a callback in progress) and leaves the device playing silence to the
  /// end of the process: closing it waits out the device's last buffers (SDL's ALSA output sleeps two
  /// buffers' time), which every exit would wait for nothing. One per process, as the app's speakers are.
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  /// Frames per device buffer.
  int bufferFrames() const { return bufferFrames_; }
  /// What the device's callback pulls: the mixer, until the speakers go.
  struct Pull;

 private:
  AudioOutput(Pull* pull, int bufferFrames) : pull_(pull), bufferFrames_(bufferFrames) {}
  Pull* pull_;
  int bufferFrames_;
};

/// The system's capture devices; the first listed opens the system default (it follows changes of
/// the default device). No microphone: an empty device list.
std::unique_ptr<CaptureBackend> CreateSdlCapture();

/// Opens addresses in the desktop's browser or mail program.
std::unique_ptr<LinkOpener> CreateDesktopLinkOpener();
/// Internet reachability from the system's routing tables.
std::unique_ptr<NetworkStatus> CreateDesktopNetworkStatus();

/// Reads the screen by drawing the current frame offscreen at the design resolution (the picture the
/// window shows, without its letterbox bars); encodes PNG with SDL_image. Needs no display.
std::unique_ptr<ScreenCapture> CreateOffscreenCapture();
/// PNG file bytes of a 24-bit RGB picture (colour type RGB, 8 bits); false when it cannot be encoded.
bool EncodeRgbPng(const RgbImage& image, std::vector<uint8_t>* png);

/// The app's folders on the desktop: the cache is the folder `app` of the user's cache folder
/// (engine/xdg_folders.h: $XDG_CACHE_HOME/app, else ~/.cache/app).
std::unique_ptr<AppFolders> CreateDesktopAppFolders(std::string app);
/// Points the graphics driver's shader disk cache at `app`/gl in the user's cache folder (or the folder
/// MESA_SHADER_CACHE_DIR names) when it has 64 MB free, and turns the cache off otherwise. Call before
/// the window opens: drivers read these settings when they load.
void PrepareGlDiskCache(const std::string& app);

/// Waits out each frame of the desktop loop to the target frame rate.
class DesktopFramePacer : public FramePacer {
 public:
  void SetTargetFrameRate(int fps) override { fps_ = fps > 0 ? fps : 1; }
  /// When the frame that began at `frameStart` (MonotonicSeconds) has had its time.
  double NextFrameAt(double frameStart) const { return frameStart + 1.0 / fps_; }

 private:
  int fps_ = 30;
};

/// Adds a folder of font files (a self-contained install's own fonts) in which texts find their
/// families as in the system's; false when fontconfig cannot read it.
bool AddAppFontFolder(const std::string& folder);

/// Seconds on a monotonic clock.
double MonotonicSeconds();
/// Sleeps the calling thread for about `seconds` (nothing for <= 0).
void SleepSeconds(double seconds);

}  // namespace eng
