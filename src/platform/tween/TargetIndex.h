#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::tween::detail {

class TweenCore;

// The live tweens of each target, for KillTweensOf. Open addressing on the
// target's address with a power-of-two table, so a lookup is a multiply and
// a probe or two, whatever the number of targets. A target whose last tween
// went keeps its slot (and list storage) for the next tween it gets; slots
// left empty are swept when they outnumber the used ones.
class TargetIndex {
public:
    void Add(const void* target, TweenCore* tween);
    void Remove(const void* target, TweenCore* tween);
    // The target's tweens in the order they were added; null when it has
    // none. Stays valid until the next Add or Remove of any target.
    const std::vector<TweenCore*>* Find(const void* target) const;
    void Clear();

    size_t targetCount() const { return used_ - empty_; }

private:
    struct Slot {
        const void* key = nullptr;
        std::vector<TweenCore*> tweens;
    };

    size_t SlotOf(const void* target) const;
    void Grow();
    void Rebuild(size_t capacity);

    std::vector<Slot> slots_;
    size_t used_ = 0;  // slots with a key
    size_t empty_ = 0; // of those, slots whose list is empty
};

} // namespace platform::tween::detail
