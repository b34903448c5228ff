#pragma once
#include <cstdint>

namespace platform::scene {

class Component;

// How many components of each dynamic type live on nodes, in every scene of
// the process. A search by type asks it first: when no living component's
// type casts to the one sought, the search answers "none" without walking
// a single scene. Searches repeated every few frames for something that is
// not there (a board's camera, a widget of an event not running) are the
// usual case, and on a full merge screen each walk casts thousands of
// components.
namespace live_types {

using Cast = void* (*)(Component*);

// A component attached to a node, fully built.
void Enter(Component& component);
// A component being destroyed (nothing when it never entered).
void Leave(Component& component);
// False only when no living component casts with `cast`; true when one does
// or when that cannot be told without a walk (no whole instance of a type at
// hand to try the cast on).
bool MayExist(Cast cast);
// Living components counted, for tests.
uint64_t LiveCount();

} // namespace live_types
} // namespace platform::scene
