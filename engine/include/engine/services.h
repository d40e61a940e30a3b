#pragma once
// Device services behind small interfaces: outbound links and internet reachability. The desktop
// backend provides real ones; headless runs record what was asked in the trace.
#include <string>
#include <string_view>

namespace eng {

enum class Reachability { NotReachable, CarrierData, LocalAreaNetwork };

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  /// Hands an address to the desktop (or records it); the address was already checked.
  virtual void Open(const std::string& url) = 0;
};

/// True for addresses the app may open: https://host/... and mailto:... without control characters.
bool IsOpenableAddress(std::string_view url);

}  // namespace eng
