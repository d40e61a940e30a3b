// SPDX-License-Identifier: MIT
#include "backend/desktop_network.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/backend.h"

namespace eng {

namespace {

constexpr unsigned long kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned long kRouteReject = 0x0200;  // RTF_REJECT: an "unreachable" route
constexpr unsigned long kInterfaceUp = 0x0001;  // IFF_UP

std::string ReadWord(const std::string& path) {
  std::ifstream in(path);
  std::string word;
  in >> word;
  return word;
}

bool ParseHex(const std::string& text, unsigned long* value) {
  if (text.empty() || text.size() > 16) return false;
  char* end = nullptr;
  *value = std::strtoul(text.c_str(), &end, 16);
  return *end == '\0';
}

bool AllZero(const std::string& hex) { return !hex.empty() && hex.find_first_not_of('0') == std::string::npos; }

// Interfaces with a usable default route, IPv4 ("route": Iface Destination Gateway Flags RefCnt Use
// Metric Mask ...) and IPv6 ("ipv6_route": dest prefix src prefix next-hop metric refcnt use flags iface).
std::vector<std::string> DefaultRouteInterfaces(const std::string& procNet) {
  std::vector<std::string> out;
  auto usable = [](const std::string& flagsHex) {
    unsigned long flags;
    return ParseHex(flagsHex, &flags) && (flags & kRouteUp) && !(flags & kRouteReject);
  };
  std::ifstream v4(procNet + "/route");
  std::string line;
  std::getline(v4, line);  // column titles
  while (std::getline(v4, line)) {
    std::istringstream f(line);
    std::string iface, dest, gateway, flags, refs, use, metric, mask;
    if (!(f >> iface >> dest >> gateway >> flags >> refs >> use >> metric >> mask)) continue;
    if (AllZero(dest) && AllZero(mask) && usable(flags)) out.push_back(iface);
  }
  std::ifstream v6(procNet + "/ipv6_route");
  while (std::getline(v6, line)) {
    std::istringstream f(line);
    std::string dest, prefix, src, srcPrefix, next, metric, refs, use, flags, iface;
    if (!(f >> dest >> prefix >> src >> srcPrefix >> next >> metric >> refs >> use >> flags >> iface)) continue;
    if (dest.size() == 32 && AllZero(dest) && AllZero(prefix) && usable(flags)) out.push_back(iface);
  }
  return out;
}

bool InterfaceUp(const std::string& dir) {
  // Tunnels and point-to-point links report "unknown" while they carry traffic; their flag says up.
  std::string state = ReadWord(dir + "/operstate");
  std::string flagsText = ReadWord(dir + "/flags");  // "0x1003"
  unsigned long flags = 0;
  if (!ParseHex(flagsText.starts_with("0x") ? flagsText.substr(2) : flagsText, &flags)) return false;
  return (flags & kInterfaceUp) && (state == "up" || state == "unknown");
}

bool IsCellular(const std::string& dir) {
  std::ifstream in(dir + "/uevent");
  std::string line;
  while (std::getline(in, line))
    if (line == "DEVTYPE=wwan") return true;
  return false;
}

}  // namespace

Reachability ReadReachability(const std::string& procNet, const std::string& sysNet) {
  Reachability best = Reachability::NotReachable;
  for (const std::string& iface : DefaultRouteInterfaces(procNet)) {
    // Names come from the kernel's table; one with a path in it is not an interface.
    if (iface == "lo" || iface.find('/') != std::string::npos || iface.starts_with(".")) continue;
    std::string dir = sysNet + "/" + iface;
    if (!InterfaceUp(dir)) continue;
    if (!IsCellular(dir)) return Reachability::LocalAreaNetwork;
    best = Reachability::CarrierData;
  }
  return best;
}

Reachability DesktopNetworkStatus::Current() {
  const auto now = std::chrono::steady_clock::now();
  if (!last_ || now - readAt_ >= std::chrono::seconds(1)) {
    last_ = ReadReachability("/proc/net", "/sys/class/net");
    readAt_ = now;
  }
  return *last_;
}

std::unique_ptr<NetworkStatus> CreateDesktopNetworkStatus() { return std::make_unique<DesktopNetworkStatus>(); }

}  // namespace eng
