#include "platform/scene/LiveComponentTypes.h"

#include "platform/scene/Component.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform::scene::live_types {
namespace {

struct Slot {
    const std::type_info* type = nullptr;
    uint64_t live = 0;
    // The newest living component of the type, to try a cast on; null once it
    // went while others of its type live on (a walk then tells instead).
    const Component* sample = nullptr;
};

enum class Casts : int8_t { Unknown, Yes, No };

struct Census {
    std::vector<Slot> slots;
    std::unordered_map<std::type_index, int32_t> slotOf;
    // The same by the address of the type's info, asked first: hashing and
    // comparing the type's name for every component built costs more than
    // the count. A type whose info has another address still finds its slot
    // by name.
    std::unordered_map<const std::type_info*, int32_t> slotAt;
    // Whether a type casts is fixed for good: each cast remembers it per slot.
    std::unordered_map<Cast, std::vector<Casts>> casts;
    uint64_t live = 0;
};

// Never destroyed: components held by other statics go after it at exit.
Census& TheCensus() {
    static Census* census = new Census;
    return *census;
}

} // namespace

void Enter(Component& component) {
    if (component.liveSlot_ >= 0) return;
    Census& census = TheCensus();
    const std::type_info& type = typeid(component);
    auto at = census.slotAt.find(&type);
    if (at == census.slotAt.end()) {
        auto [it, added] = census.slotOf.try_emplace(std::type_index(type), static_cast<int32_t>(census.slots.size()));
        if (added) census.slots.push_back({&type});
        at = census.slotAt.emplace(&type, it->second).first;
    }
    const int32_t index = at->second;
    component.liveSlot_ = index;
    Slot& slot = census.slots[static_cast<size_t>(index)];
    ++slot.live;
    slot.sample = &component;
    ++census.live;
}

void Leave(Component& component) {
    if (component.liveSlot_ < 0) return;
    Census& census = TheCensus();
    Slot& slot = census.slots[static_cast<size_t>(component.liveSlot_)];
    component.liveSlot_ = -1;
    --slot.live;
    --census.live;
    if (slot.sample == &component) slot.sample = nullptr;
}

bool MayExist(Cast cast) {
    Census& census = TheCensus();
    std::vector<Casts>& known = census.casts[cast];
    if (known.size() < census.slots.size()) known.resize(census.slots.size(), Casts::Unknown);
    for (size_t i = 0; i < census.slots.size(); ++i) {
        const Slot& slot = census.slots[i];
        if (slot.live == 0 || known[i] == Casts::No) continue;
        if (known[i] == Casts::Yes) return true;
        // A sample in the middle of its destruction no longer has its own
        // type: it cannot answer for the type.
        if (!slot.sample || typeid(*slot.sample) != *slot.type) return true;
        known[i] = cast(const_cast<Component*>(slot.sample)) ? Casts::Yes : Casts::No;
        if (known[i] == Casts::Yes) return true;
    }
    return false;
}

uint64_t LiveCount() { return TheCensus().live; }

} // namespace platform::scene::live_types
