// SPDX-License-Identifier: MIT
#include "shell/toggle_object.h"

#include "engine/object.h"

namespace bibo {

// Flips the object's own active flag, so a second call undoes the first.
void ToggleObject::Toggle() { object().SetActive(!object().activeSelf()); }

ENG_REGISTER_COMPONENT(ToggleObject)

}  // namespace bibo
