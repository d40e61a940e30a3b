// SPDX-License-Identifier: MIT
#pragma once
// Bibo's share sheet on the desktop: a panel in the app's window with big picture buttons.
#include <memory>
#include <string>

#include "engine/services.h"

namespace bibo {

/// The template `sheetTemplate` copied over the scene, with buttons "SaveButton" (copies the file into
/// the pictures folder under a new name), "EmailButton" (xdg-email with the file attached), "CopyButton"
/// (the picture to the clipboard with wl-copy or xclip) and "CancelButton".
std::unique_ptr<eng::ShareSheet> CreateShareSheetPanel(std::string sheetTemplate);

}  // namespace bibo
