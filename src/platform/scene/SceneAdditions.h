#pragma once
#include <cstdint>

namespace platform::scene {

// Moves on whenever a search of the scenes for a component could find one it
// did not find before: a component added to a node, a node attached under a
// parent (created, instantiated or moved), or a node become active in the
// hierarchy. Removals, deactivations and disabled components never move it,
// as they can only take away from what a search finds. A search that found
// nothing therefore finds nothing again while this stands still, whichever
// scene manager it walks.
uint64_t SceneAdditions();

// Called by the node itself as it gains a component, a child or its activity.
void NoteSceneAddition();

} // namespace platform::scene
