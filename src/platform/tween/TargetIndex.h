#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::tween::detail {

class TweenCore;

// The live tweens of each target, for KillTweensOf. Open addressing on the
// target's address with a power-of-two table, so a lookup is a multiply and
// a probe or two, whatever the number of targets; each target's tweens are
// chained through the tweens themselves, in the order they were added, so
// walking them touches nothing but the tweens. A target whose last tween
// went keeps its slot for the next tween it gets; slots left empty are
// swept when they outnumber the used ones.
class TargetIndex {
public:
    void Add(const void* target, TweenCore* tween);
    void Remove(const void* target, TweenCore* tween);
    // The target's first tween (follow TweenCore::targetNext), or null.
    TweenCore* First(const void* target) const;
    void Clear();

private:
    struct Slot {
        const void* key = nullptr;
        TweenCore* head = nullptr;
        TweenCore* tail = nullptr;
    };

    size_t SlotOf(const void* target) const;
    void Grow();
    void Rebuild(size_t capacity);

    std::vector<Slot> slots_;
    size_t used_ = 0;  // slots with a key
    size_t empty_ = 0; // of those, slots with no tween
};

} // namespace platform::tween::detail
