#pragma once
#include <cstdint>

namespace platform::scene {

// Moves on whenever any node's world placement may have changed: a local
// position, rotation or scale written with a new value, or a node attached,
// detached or moved to another parent. While it stands still every world
// matrix is what it was, so what was derived from where nodes stand (where
// the root canvases are) still holds without looking at each of them.
uint64_t TransformChanges();

// Called by the node itself.
void NoteTransformChange();

} // namespace platform::scene
