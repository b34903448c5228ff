#pragma once
#include <cstdint>

namespace platform::ui {

// Moves on whenever what a raycast of the interface answers may have changed
// for a pointer that stayed where it was: a node under a canvas moved,
// (de)activated, reparented, reordered or gained or lost a component; a
// component there was enabled or disabled; a rect was resized; a graphic's
// raycastTarget, a group's blocksRaycasts or interactable, or a canvas's
// sorting, mode or camera was written. What it does not see (a root canvas
// or its camera moved by a parent outside the interface) its reader compares
// by value.
uint64_t InterfaceVersion();
void NoteInterfaceChange();

// The same less the moves of nodes under a canvas, which each canvas above
// the moved node counts on its own (CanvasNode::movesBelow): while this
// stands and the version does not, only such moves happened, and a reader
// need look again only at the trees whose count moved.
uint64_t InterfaceStructureVersion();

// A flag that reads and assigns like a bool; a write that changes it counts
// as a change of the interface.
class InterfaceFlag {
public:
    InterfaceFlag(bool value) : value_(value) {} // NOLINT: reads like the bool it replaces
    InterfaceFlag(const InterfaceFlag&) = default;
    InterfaceFlag& operator=(bool value) {
        if (value != value_) NoteInterfaceChange();
        value_ = value;
        return *this;
    }
    InterfaceFlag& operator=(const InterfaceFlag& other) { return *this = other.value_; }
    operator bool() const { return value_; } // NOLINT
private:
    bool value_;
};

} // namespace platform::ui
