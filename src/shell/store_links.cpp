#include "shell/store_links.h"

namespace bibo {

std::string StorePageOfOtherApp(eng::Engine& engine) {
  return engine.ConfigString("storeDetailsPage") + "?id=" + engine.ConfigString("otherAppPackage");
}

}  // namespace bibo
