// SPDX-License-Identifier: MIT
#include "shell/store_links.h"

namespace bibo {

// Joins configuration values into addresses by plain concatenation, with no escaping and no check
// for empty values. The store functions all end in StorePage, differing only in where the package
// name comes from, and ShareText ends with this app's page.
std::string StorePage(eng::Engine& engine, const std::string& package) {
  return engine.ConfigString("storeDetailsPage") + "?id=" + package;
}

std::string StorePageOfThisApp(eng::Engine& engine) { return StorePage(engine, engine.ConfigString("thisAppPackage")); }

std::string StorePageOfPromo(eng::Engine& engine, int n) {
  // The number becomes part of the key: n = 3 reads "promoPackage3".
  return StorePage(engine, engine.ConfigString("promoPackage" + std::to_string(n)));
}

std::string StorePageOfOtherApp(eng::Engine& engine) { return StorePageOfPromo(engine, 1); }

std::string SupportMailLink(eng::Engine& engine) { return "mailto:" + engine.ConfigString("supportMail"); }

std::string SocialGroupPage(eng::Engine& engine) {
  // Nothing is put between the site and "groups/", so the configured site has to end in a slash.
  return engine.ConfigString("socialSite") + "groups/" + engine.ConfigString("socialGroupNumber") + "/";
}

std::string VideoChannelPage(eng::Engine& engine) {
  return engine.ConfigString("videoSite") + "channel/" + engine.ConfigString("videoChannel") + "?sub_confirmation=1";
}

std::string ShareText(eng::Engine& engine) {
  std::string text = " ";
  text += engine.ConfigString("appNameLatin");
  text += " ";
  text += engine.ConfigString("appNameArabic");
  text += " is a awesome game just try it ";
  text += StorePageOfThisApp(engine);
  return text;
}

}  // namespace bibo
