// SPDX-License-Identifier: MIT
#pragma once
// The share button: a screenshot of the frame, written as "shared img.png" in the app's cache folder,
// offered with the share text through the platform's share sheet. The camera answers with a copy of
// `flashTemplate` (shutter, flash, the picture flying onto the sheet) and the sheet's result with a copy
// of `resultTemplate` (a tick or a cross).
#include <string>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/routine.h"

namespace bibo {

class ShareButton : public eng::Behaviour {
 public:
  std::string shareMessage;  ///< the text handed to the share sheet
  eng::TemplatePtr flashTemplate;   ///< has a CameraFlash; may be unset
  eng::TemplatePtr resultTemplate;  ///< has a ShareResultBadge; may be unset

  void ClickShareButton();

  static void Describe(eng::TypeBuilder<ShareButton>& t);

 private:
  eng::Routine TakeScreenshotAndShare();
};

}  // namespace bibo
