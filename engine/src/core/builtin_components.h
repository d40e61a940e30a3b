// SPDX-License-Identifier: MIT
#pragma once

namespace eng {
/// Registers the engine's own component types (audio source, animator, UI controls, ...). Engine
/// components are registered explicitly: static registration would be dropped from a static library.
void RegisterBuiltinComponents();
}  // namespace eng
