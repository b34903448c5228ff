#pragma once
#include "platform/scene/Component.h"

namespace platform::ui {

// Lets the canvas on its node take pointer hits. Graphics belong to their
// nearest enabled canvas; that canvas's hits count only while it has a
// receiver, and they are ordered by its sorting (its own with
// overrideSorting, its parent's otherwise), so a nested canvas raised to a
// higher order is hit above another root canvas's graphics, as it draws.
//
// Root canvases and canvases made from templates take hits without one (the
// trees authored so far never needed it). A canvas added in code below
// another canvas is deaf until a receiver is added: that is how an element
// is shown above a full-screen blocker without becoming tappable. Removing,
// disabling or destroying the receiver makes the canvas deaf again (a
// deferred destroy at the end of the frame, as for any component).
//
// Added to a node without a canvas, it adds one (not overriding sorting).
class PointerHitReceiver : public scene::Component {
public:
protected:
    void Awake() override;
};

} // namespace platform::ui
