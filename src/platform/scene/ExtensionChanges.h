#pragma once
#include <cstdint>

namespace platform::scene {

class Node;

// Moves on whenever a node that carries an extension (see Node::Extension),
// or the child of one, changes what its extension's owner derives from it:
// its transform, activation, parent, sibling order, children or components.
// The interface layer keeps its extensions on the nodes it walks, so what it
// derived from a whole tree (the hits under a pointer) holds while this
// stands still. Nodes outside that layer (the world's sprites) never move it.
uint64_t ExtensionChanges();

// Called by the node itself, and by its components as they come and go.
void NoteExtensionChange(const Node& node);

// The changes above less the moves an owner took as its own (see
// SetExtensionMoveOwner): while it stands still, what changed since is only
// where some nodes stand, and each owner knows which of its trees moved.
uint64_t ExtensionStructureChanges();

// A node's local position, rotation or scale changed: counted as above, and
// handed to the owner of moves, if one is set; a move the owner does not take
// (it returns false) counts as a change of structure too.
void NoteExtensionMove(const Node& node);
using ExtensionMoveOwner = bool (*)(const Node& node);
void SetExtensionMoveOwner(ExtensionMoveOwner owner);

} // namespace platform::scene
