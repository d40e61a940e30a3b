// SPDX-License-Identifier: MIT
#pragma once
// The outbound link buttons: the maker's group page, its video channel and fourteen promotions of the
// maker's other apps, each opening its configured address (behind the parental gate when it is on).
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class FacebookAndURL : public eng::Behaviour {
 public:
  void FaceBookGroup();
  void YouTubeChannel();
  void installPromo1();
  void installPromo2();
  void installPromo3();
  void installPromo4();
  void installPromo5();
  void installPromo6();
  void installPromo7();
  void installPromo8();
  void installPromo9();
  void installPromo10();
  void installPromo11();
  void installPromo12();
  void installPromo13();
  void installPromo14();

  static void Describe(eng::TypeBuilder<FacebookAndURL>& t);

 private:
  void OpenPromo(int n);
};

}  // namespace bibo
