// SPDX-License-Identifier: MIT
#include "shell/close_panel.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace bibo {

// Climbs from the parent outwards and clicks the first `closeButton` that carries a Button; a
// match without one is passed over, and running out of ancestors leaves only a warning.
void ClosePanel::Close() {
  for (eng::Object* o = object().parent(); o; o = o->parent())
    if (eng::Object* close = o->Find(closeButton)) {
      if (auto* button = close->GetComponent<eng::Button>()) {
        button->Deliver(eng::Button::kClick);
        return;
      }
    }
  eng::LogWarning("ClosePanel: no close button '" + closeButton + "' around '" + object().name() +
                  "'; nothing closed");
}

ENG_REGISTER_COMPONENT(ClosePanel)

}  // namespace bibo
