// SPDX-License-Identifier: MIT
#pragma once
// Built-in letters drawn as strokes: what texts are drawn with when no font file can be found, so the
// parental gate's question and keys (and every other label) still show. Covers printable ASCII;
// lower case is drawn as small capitals, and any other character as an empty box.
#include <string_view>

#include <SDL.h>

namespace eng::backend {

/// White text with alpha on a new ARGB8888 surface, lines split at '\n' and centred, letters about as
/// large as a font's at `px`; nullptr for an empty text. The caller frees the surface.
SDL_Surface* RenderStrokeText(std::string_view utf8, int px);

}  // namespace eng::backend
