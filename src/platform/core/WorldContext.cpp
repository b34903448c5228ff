/*
 * Looks slots up by a linear scan and destroys them from the back of the list.
 */
#include "platform/core/WorldContext.h"

namespace platform {

WorldContext::~WorldContext() {
    while (!slots_.empty()) {
        const Slot slot = slots_.back();
        // Removed before its destroy call, so a lookup from that destructor cannot return the
        // dying value.
        slots_.pop_back();
        slot.destroy(slot.value);
    }
}

void* WorldContext::Find(const void* key) const {
    for (const Slot& slot : slots_)
        if (slot.key == key) return slot.value;
    return nullptr;
}

} // namespace platform
