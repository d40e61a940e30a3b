// SPDX-License-Identifier: MIT
// Internet reachability read from routing tables and interface folders laid out as the kernel does.
#include <string>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "backend/desktop_network.h"

namespace {

using eng::Reachability;

// Goes before the rows of each case, as the kernel's IPv4 table opens with a title line; its IPv6
// table has none.
constexpr const char* kV4Title =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A default route (destination and mask 0) through the interface, and its local network.
std::string V4Default(const std::string& iface, const std::string& flags = "0003") {
  return iface + "\t00000000\t0101A8C0\t" + flags + "\t0\t0\t100\t00000000\t0\t0\t0\n" + iface +
         "\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
}
constexpr const char* kV4LocalOnly = "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
// The zero destination with prefix length 00 makes this the default route; flags 00000003, near
// the end, again mean up and through a gateway.
constexpr const char* kV6Default =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "fe800000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";
// The kernel always lists an unreachable default route on the loopback.
constexpr const char* kV6LoopbackReject =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

struct Interface {
  const char* name;
  const char* operstate;
  const char* flags;
  const char* uevent;
};

TEST(BackendNetworkTest, ADefaultRouteThroughAnUpInterfaceReachesTheInternet) {
  const Interface ethUp{"eth0", "up", "0x1003", "INTERFACE=eth0\nIFINDEX=2\n"};
  const Interface ethDown{"eth0", "down", "0x1002", "INTERFACE=eth0\n"};
  // The lowest flag bit, IFF_UP, is still set in 0x1003, so only operstate shows that the link is
  // lost.
  const Interface ethNoCarrier{"eth0", "down", "0x1003", "INTERFACE=eth0\n"};
  const Interface tunnel{"wg0", "unknown", "0x90", "INTERFACE=wg0\n"};  // IFF_UP not set
  // Both tunnels report "unknown", so that state alone can't rule a route out: the lowest bit,
  // 0x91 against 0x90, decides.
  const Interface tunnelUp{"wg0", "unknown", "0x91", "INTERFACE=wg0\n"};
  const Interface modem{"wwan0", "up", "0x1091", "DEVTYPE=wwan\nINTERFACE=wwan0\n"};
  struct Case {
    const char* what;
    // Flags given here can spoil a default route: 0002 lacks the up bit, while 0201 is up but
    // carries the reject bit 0200.
    std::string route;  // without the title line
    std::string ipv6Route;
    std::vector<Interface> interfaces;
    // With a modem and ethernet both usable, ethernet wins although the modem's row comes first
    // and the metrics are equal.
    Reachability want;
  } cases[] = {
      {"ethernet with a default route", V4Default("eth0"), kV6LoopbackReject, {ethUp}, Reachability::LocalAreaNetwork},
      {"only the local network", kV4LocalOnly, kV6LoopbackReject, {ethUp}, Reachability::NotReachable},
      {"cable pulled", V4Default("eth0"), "", {ethNoCarrier}, Reachability::NotReachable},
      {"interface switched off", V4Default("eth0"), "", {ethDown}, Reachability::NotReachable},
      {"route not up", V4Default("eth0", "0002"), "", {ethUp}, Reachability::NotReachable},
      {"rejecting default route", V4Default("eth0", "0201"), "", {ethUp}, Reachability::NotReachable},
      {"IPv6 only", kV4LocalOnly, std::string(kV6Default) + kV6LoopbackReject, {ethUp},
       Reachability::LocalAreaNetwork},
      {"tunnel that is up", V4Default("wg0"), "", {tunnelUp}, Reachability::LocalAreaNetwork},
      {"tunnel that is down", V4Default("wg0"), "", {tunnel}, Reachability::NotReachable},
      {"cellular modem", V4Default("wwan0"), "", {modem}, Reachability::CarrierData},
      {"cellular and ethernet", V4Default("wwan0") + V4Default("eth0"), "", {modem, ethUp},
       Reachability::LocalAreaNetwork},
      {"route through an interface that is gone", V4Default("eth1"), "", {ethUp}, Reachability::NotReachable},
      {"garbled table", "eth0 zz\n\n\t\t\n", "nonsense\n", {ethUp}, Reachability::NotReachable},
  };
  // A folder per case keeps one case's interface files from serving the next, which matters where
  // a route names an interface without files.
  for (const Case& c : cases) {
    core_test::DataFolder root;
    root.Write("proc/route", kV4Title + c.route);
    root.Write("proc/ipv6_route", c.ipv6Route);
    for (const Interface& i : c.interfaces) {
      root.Write(std::string("sys/") + i.name + "/operstate", std::string(i.operstate) + "\n");
      root.Write(std::string("sys/") + i.name + "/flags", std::string(i.flags) + "\n");
      root.Write(std::string("sys/") + i.name + "/uevent", i.uevent);
    }
    EXPECT_EQ(eng::ReadReachability(root.path() + "/proc", root.path() + "/sys"), c.want) << c.what;
  }
}

TEST(BackendNetworkTest, NoTablesMeansNoInternet) {
  core_test::DataFolder root;
  // Nothing was written to the root, so missing tables must read as an ordinary "not reachable".
  EXPECT_EQ(eng::ReadReachability(root.path() + "/proc", root.path() + "/sys"), Reachability::NotReachable);
}

}  // namespace
