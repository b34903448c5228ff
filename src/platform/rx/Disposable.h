#pragma once
#include "platform/rx/IDisposable.h"

#include <functional>

namespace rx {

class CompositeDisposable;

// A move-only handle that runs its action once: on Dispose or, failing that,
// when it is destroyed. Dropping a subscription's handle therefore ends the
// subscription, so a callback that captured `this` can never outlive its
// owner; keep the handle (or AddTo a CompositeDisposable) for as long as the
// subscription should last.
class [[nodiscard]] Disposable final : public IDisposable {
public:
    Disposable() = default;
    Disposable(Disposable&& other) noexcept;
    // Disposes what this handle held before taking over the other one.
    Disposable& operator=(Disposable&& other) noexcept;
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() override;

    static Disposable Create(std::function<void()> action);
    static Disposable Empty() { return Disposable(); }

    void Dispose() override;
    // True once disposed, and for an empty handle.
    bool IsDisposed() const override { return !action_; }
    // Hands the subscription to `collector`, which then decides when it ends.
    void AddTo(CompositeDisposable& collector) &&;

private:
    explicit Disposable(std::function<void()> action) : action_(std::move(action)) {}
    std::function<void()> action_;
};

} // namespace rx
