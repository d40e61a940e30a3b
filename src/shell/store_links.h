#pragma once
// Outbound store addresses, built from configuration (data/config.json).
#include <string>

#include "engine/engine.h"

namespace bibo {

/// The store's app-details page of the maker's other app: <storeDetailsPage>?id=<package>.
std::string StorePageOfOtherApp(eng::Engine& engine);

}  // namespace bibo
