// SPDX-License-Identifier: MIT
#include "minigames/destroy_me.h"

#include "engine/engine.h"

namespace bibo {

// Offers a "Destroy" handler that has the engine remove the whole object, not just this component.
void DestroyMe::Describe(eng::TypeBuilder<DestroyMe>& t) { t.Handler("Destroy", &DestroyMe::Destroy); }

void DestroyMe::Destroy() { engine().Destroy(&object()); }

ENG_REGISTER_COMPONENT(DestroyMe)

}  // namespace bibo
