#pragma once
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Orchardy::Scripts::MergeScreen {

// Idle short-lived effects kept for reuse. Taking one switches its object on
// (then `onTake` resets it), releasing switches it off (after `onRelease`); an effect
// released while the pool is full is destroyed. Effects whose objects died
// meanwhile simply drop out.
template <class T>
class EffectPool {
public:
    using Create = std::function<T*()>;
    using Hook = std::function<void(T&)>;

    EffectPool(Create create, Hook onTake = {}, size_t capacity = 5, size_t maxIdle = 10, Hook onRelease = {})
        : _create(std::move(create)), _onTake(std::move(onTake)), _onRelease(std::move(onRelease)), _maxIdle(maxIdle) {
        _idle.reserve(capacity);
    }
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;
    ~EffectPool() { Clear(); }

    // Null when the effect cannot be made (its template is missing).
    T* Get() {
        T* effect = nullptr;
        while (!_idle.empty() && !effect) {
            effect = _idle.back().get();
            _idle.pop_back();
        }
        if (!effect) {
            effect = _create ? _create() : nullptr;
            if (!effect) return nullptr;
            ++_created;
        }
        Alive(effect)->SetActive(true);
        if (_onTake) _onTake(*effect);
        return effect;
    }

    // Releasing an effect that already waits here is a fault of the caller.
    void Release(T* effect) {
        if (!effect) return;
        const bool twice = std::any_of(_idle.begin(), _idle.end(),
                                       [effect](const platform::scene::Ref<T>& idle) { return idle.get() == effect; });
        if (twice) throw std::logic_error("this effect was already released to its pool");
        platform::scene::Node* object = Alive(effect);
        if (!object) return;
        if (_onRelease) _onRelease(*effect);
        if (_idle.size() >= _maxIdle) {
            platform::scene::Object::Destroy(object);
            return;
        }
        object->SetActive(false);
        _idle.emplace_back(effect);
    }

    // Destroys every idle effect.
    void Clear() {
        for (auto& idle : _idle)
            if (T* effect = idle.get())
                if (platform::scene::Node* object = Alive(effect)) platform::scene::Object::Destroy(object);
        _idle.clear();
    }

    size_t idleCount() const {
        return static_cast<size_t>(std::count_if(_idle.begin(), _idle.end(),
                                                 [](const platform::scene::Ref<T>& e) { return e.get() != nullptr; }));
    }
    // Effects the pool had to make, not counting reuses.
    size_t createdCount() const { return _created; }

private:
    static platform::scene::Node* Alive(T* effect) {
        platform::scene::Node* object = &effect->node();
        return object->destroyed() || object->destroyPending() ? nullptr : object;
    }

    Create _create;
    Hook _onTake;
    Hook _onRelease;
    size_t _maxIdle;
    std::vector<platform::scene::Ref<T>> _idle;
    size_t _created = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
