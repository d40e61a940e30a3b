// SPDX-License-Identifier: MIT
#pragma once
// The share button: a screenshot of the frame, written as "shared img.png" in the app's cache folder,
// offered with the share text through the platform's share sheet.
#include <string>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/routine.h"

namespace bibo {

class ShareButton : public eng::Behaviour {
 public:
  std::string shareMessage;  ///< the text handed to the share sheet

  void ClickShareButton();

  static void Describe(eng::TypeBuilder<ShareButton>& t);

 private:
  eng::Routine TakeScreenshotAndShare();
};

}  // namespace bibo
