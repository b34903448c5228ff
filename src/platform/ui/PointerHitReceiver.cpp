/*
 * Gives the node a Canvas on waking, unless it already has one.
 */
#include "platform/ui/PointerHitReceiver.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

void PointerHitReceiver::Awake() {
    if (!node().GetComponent<Canvas>()) node().AddComponent<Canvas>();
}

} // namespace platform::ui
