// SPDX-License-Identifier: MIT
#pragma once
// Internet reachability on Linux, read from the kernel's routing tables: the internet is reachable
// when a default route goes out through an interface that is up. Nothing is sent to find out.
#include <chrono>
#include <optional>
#include <string>

#include "engine/services.h"

namespace eng {

/// Reads reachability from `procNet` (its "route" and "ipv6_route" tables, normally /proc/net) and
/// `sysNet` (one folder per interface with "operstate", "flags" and "uevent", normally
/// /sys/class/net). A default route through a cellular modem (DEVTYPE=wwan) is carrier data; any
/// other up interface wins over it. Missing or unreadable files count as no route.
Reachability ReadReachability(const std::string& procNet, const std::string& sysNet);

/// The system's reachability, read again at most once a second: behaviours ask every frame, and a
/// network change seen a second late is of no consequence.
class DesktopNetworkStatus : public NetworkStatus {
 public:
  Reachability Current() override;

 private:
  std::optional<Reachability> last_;
  std::chrono::steady_clock::time_point readAt_;
};

}  // namespace eng
