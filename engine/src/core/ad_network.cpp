// SPDX-License-Identifier: MIT
#include "engine/ad_network.h"

namespace eng {

// Turns an ad kind into a fixed name string; a value outside the four cases gives "?".
const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Video: return "video";
    case AdKind::RewardedInterstitial: return "rewardedInterstitial";
  }
  return "?";
}

}  // namespace eng
