// SPDX-License-Identifier: MIT
#pragma once
// Closes the panel a control sits in by pressing that panel's own close button (`closeButton`, the
// name of a control among the children of an ancestor), so closing by choosing does exactly what the
// close button does. Lets a copy of a template (a song card) close the list it was copied into
// without knowing that list.
#include <string>

#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class ClosePanel : public eng::Behaviour {
 public:
  void Close();
  static void Describe(eng::TypeBuilder<ClosePanel>& t) {
    t.Field("closeButton", &ClosePanel::closeButton);
    t.Handler("Close", &ClosePanel::Close);
  }

  std::string closeButton;
};

}  // namespace bibo
