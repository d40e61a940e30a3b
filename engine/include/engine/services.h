#pragma once
// Platform services: what the engine asks of the device, each behind one small interface, handed to
// the engine in one bundle when it is built. The desktop backend provides real ones; their headless
// twins write what was asked to the trace and take their state from the input script.
//
// Adding a service: its interface and headless twin here (and in services.cpp), a member of
// PlatformServices that FillMissing gives the twin, and a desktop implementation in the backend.
// Behaviours reach it as engine().services().member.
#include <memory>
#include <string>
#include <string_view>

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

/// True for addresses the app may open: https://host/... and mailto:... without control characters.
bool IsOpenableAddress(std::string_view url);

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

/// The bundle. A member left empty gets its headless twin (no microphone, nothing drawn).
struct PlatformServices {
  std::unique_ptr<Microphone> microphone;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<NetworkStatus> network;
  /// May stay empty: then nothing is drawn.
  std::unique_ptr<FrameRenderer> renderer;
  /// May stay empty: then no advert is requested or shown (see engine/house_ads.h).
  std::unique_ptr<AdNetwork> ads;

  /// Gives every empty member its headless twin, writing to `trace` (may be null).
  void FillMissing(Trace* trace);
};

}  // namespace eng
