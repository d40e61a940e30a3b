#include "shell/close_panel.h"

#include "engine/log.h"
#include "engine/object.h"
#include "shell/toggle_object.h"

namespace bibo {

void ClosePanel::Close() {
  for (eng::Object* o = object().parent(); o; o = o->parent())
    if (o->GetComponent<ToggleObject>()) {
      o->SetActive(false);
      return;
    }
  eng::LogWarning("ClosePanel: '" + object().name() + "' sits in no panel with a ToggleObject; nothing closed");
}

ENG_REGISTER_COMPONENT(ClosePanel)

}  // namespace bibo
