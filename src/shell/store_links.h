// SPDX-License-Identifier: MIT
#pragma once
// Outbound addresses and texts, built from configuration (data/config.json).
#include <string>
#include <vector>

#include "engine/engine.h"

namespace bibo {

/// The query keys of the addresses below: the engine refuses to open an address with any other.
inline const std::vector<std::string> kOutboundQueryKeys = {"id", "sub_confirmation"};

/// The store's app-details page of an app: <storeDetailsPage>?id=<package>.
std::string StorePage(eng::Engine& engine, const std::string& package);
/// This app's store page (<thisAppPackage>).
std::string StorePageOfThisApp(eng::Engine& engine);
/// The store page of the maker's other app number `n` (1 to 14, <promoPackageN>).
std::string StorePageOfPromo(eng::Engine& engine, int n);
/// The store page of the maker's other app that the menus offer (the first promotion).
std::string StorePageOfOtherApp(eng::Engine& engine);
/// "mailto:" and the maker's support address (<supportMail>).
std::string SupportMailLink(eng::Engine& engine);
/// The maker's group page: <socialSite>groups/<socialGroupNumber>/.
std::string SocialGroupPage(eng::Engine& engine);
/// The maker's channel: <videoSite>channel/<videoChannel>?sub_confirmation=1.
std::string VideoChannelPage(eng::Engine& engine);
/// The text shared with a screenshot: " <appNameLatin> <appNameArabic> is a awesome game just try it
/// <this app's store page>".
std::string ShareText(eng::Engine& engine);

}  // namespace bibo
