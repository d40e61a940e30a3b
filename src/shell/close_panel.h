#pragma once
// Closes the panel a control sits in: the nearest ancestor carrying a ToggleObject. Lets a copy of a
// template (a song card) close the list it was copied into without knowing that list.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class ClosePanel : public eng::Behaviour {
 public:
  void Close();
  static void Describe(eng::TypeBuilder<ClosePanel>& t) { t.Handler("Close", &ClosePanel::Close); }
};

}  // namespace bibo
