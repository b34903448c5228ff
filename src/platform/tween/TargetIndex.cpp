/*
 * Maps a target's address to the chain of its tweens, using a hash table whose slots hold only the
 * chain's head. Add and Remove relink the tweens themselves and keep used_ and empty_ in step, and
 * Grow reads those counts to choose between sweeping and doubling.
 */
#include "platform/tween/TargetIndex.h"

#include "platform/tween/TweenCore.h"

#include <algorithm>

namespace platform::tween::detail {

void TargetIndex::Add(const void* target, TweenCore* tween) {
    if (!target || tween->indexed) return;
    // At least half the slots stay free, so the probe in SlotOf always meets an empty one and
    // ends. With 16 slots and 8 keys, the next Add calls Grow first.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = slots_[SlotOf(target)];
    if (!slot.key) {
        slot.key = target;
        ++used_;
    } else if (!slot.head) {
        --empty_;
    }
    tween->indexed = true;
    tween->targetNext = nullptr;
    if (!slot.head) {
        slot.head = tween;
        // A lone tween is its own tail.
        tween->targetPrev = tween;
        return;
    }
    TweenCore* tail = slot.head->targetPrev;
    tail->targetNext = tween;
    tween->targetPrev = tail;
    slot.head->targetPrev = tween;
}

// The target must be the one the tween was added under, as it selects the slot whose head is
// relinked.
void TargetIndex::Remove(const void* target, TweenCore* tween) {
    if (!target || !tween->indexed || slots_.empty()) return;
    Slot& slot = slots_[SlotOf(target)];
    if (!slot.key) return;
    TweenCore* prev = tween->targetPrev;
    TweenCore* next = tween->targetNext;
    if (tween == slot.head) {
        slot.head = next;
        if (next) next->targetPrev = prev; // the tail
    } else {
        prev->targetNext = next;
        if (next) next->targetPrev = prev;
        else slot.head->targetPrev = prev; // it was the tail
    }
    tween->targetPrev = tween->targetNext = nullptr;
    tween->indexed = false;
    // The key stays, because clearing it would cut off the probe for keys placed beyond it.
    if (!slot.head) ++empty_;
}

void TargetIndex::Clear() {
    for (Slot& slot : slots_)
        for (TweenCore* tween = slot.head; tween;) {
            TweenCore* next = tween->targetNext;
            tween->targetPrev = tween->targetNext = nullptr;
            tween->indexed = false;
            tween = next;
        }
    slots_.clear();
    used_ = 0;
    empty_ = 0;
}

void TargetIndex::Grow() {
    // Mostly empty slots of targets that are gone: sweeping them is enough.
    if (empty_ * 2 > used_) {
        Rebuild(slots_.size());
        // With 8 keys of which 5 are empty, the sweep leaves 3 in 16 slots and the table need not
        // double.
        if ((used_ + 1) * 2 <= slots_.size()) return;
    }
    Rebuild(std::max<size_t>(16, slots_.size() * 2));
}

// The capacity must be a power of two, since Hash masks with it. Moving a slot carries its whole
// chain, as the links live in the tweens.
void TargetIndex::Rebuild(size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    used_ = 0;
    empty_ = 0;
    for (const Slot& slot : old) {
        if (!slot.key || !slot.head) continue;
        slots_[SlotOf(slot.key)] = slot;
        ++used_;
    }
}

} // namespace platform::tween::detail
