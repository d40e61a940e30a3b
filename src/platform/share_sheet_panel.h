// SPDX-License-Identifier: MIT
#pragma once
// Bibo's share sheet on the desktop: a panel in the app's window with big picture buttons.
#include <functional>
#include <memory>
#include <string>

#include "engine/services.h"

namespace bibo {

/// Keeps the picture `file` for the user under `name` ("Bibo 2026-12-24 10-30-00.png"); false, after a
/// warning, when it cannot.
using PictureKeeper = std::function<bool(const std::string& file, const std::string& name)>;

/// The desktop's keeper: a copy in the pictures folder, named `name`, or "name (2).png", "name (3).png"...
/// when that is taken.
bool SaveInPicturesFolder(const std::string& file, const std::string& name);

/// The template `sheetTemplate` copied over the scene, with buttons "SaveButton" (the picture to `keep`),
/// "EmailButton" (xdg-email with the file attached), "CopyButton" (the picture to the clipboard with
/// wl-copy or xclip) and "CancelButton".
std::unique_ptr<eng::ShareSheet> CreateShareSheetPanel(std::string sheetTemplate,
                                                       PictureKeeper keep = SaveInPicturesFolder);

}  // namespace bibo
