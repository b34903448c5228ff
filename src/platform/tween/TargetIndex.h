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
    // Inline: it is all KillTweensOf costs beyond the kills themselves.
    TweenCore* First(const void* target) const {
        if (!target || slots_.empty()) return nullptr;
        const Slot& slot = slots_[SlotOf(target)];
        return slot.key ? slot.head : nullptr;
    }
    void Clear();

private:
    // Two words, so more of the table stays in cache: the chain's tail is
    // its head's targetPrev (the other tweens' point back as usual).
    struct Slot {
        const void* key = nullptr;
        TweenCore* head = nullptr;
    };

    static size_t Hash(const void* target, size_t mask) {
        // Fibonacci hashing: addresses share their low bits, the product's
        // high bits do not.
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(target));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }
    size_t SlotOf(const void* target) const {
        const size_t mask = slots_.size() - 1;
        size_t i = Hash(target, mask);
        while (slots_[i].key && slots_[i].key != target) i = (i + 1) & mask;
        return i;
    }
    void Grow();
    void Rebuild(size_t capacity);

    std::vector<Slot> slots_;
    size_t used_ = 0;  // slots with a key
    size_t empty_ = 0; // of those, slots with no tween
};

} // namespace platform::tween::detail
