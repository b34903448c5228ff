#pragma once
#include "platform/scene/Object.h"

#include <memory>

namespace platform::scene {

// A non-owning pointer to a node or component that reads as null once its
// target is destroyed. Tweens, timers and callbacks tied to an object keep one
// of these rather than a raw pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target), alive_(target ? target->aliveFlag() : nullptr) {} // NOLINT: converts like a pointer

    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True for a Ref that once pointed somewhere and whose target is now gone.
    bool expired() const { return alive_ && !*alive_; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

} // namespace platform::scene
