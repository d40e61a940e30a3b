#pragma once
// Requests (and so shows) the top and bottom banners when its scene starts. Its scenes keep the
// banner strips free of the controls a child uses.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class Hide_Bannar : public eng::Behaviour {
 public:
  void Start() override;
  static void Describe(eng::TypeBuilder<Hide_Bannar>&) {}
};

}  // namespace bibo
