/*
 * Changes a pointer's press target and remembers the last live one it replaced.
 */
#include "platform/ui/PointerEventData.h"

namespace platform::ui {

void PointerEventData::setPointerPress(scene::Node* node) {
    if (pointerPress_.get() == node) return;
    if (pointerPress_) lastPress_ = pointerPress_;
    pointerPress_ = node;
}

} // namespace platform::ui
