#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/ValueCore.h"

#include <memory>

namespace rx {

// A value that tells its subscribers when it changes. The owner keeps the
// ReactiveProperty and hands out `const IReadOnlyReactiveProperty<T>&`.
// Subscribers get the current value at once, then each change (by
// operator==). A value set from inside an emission supersedes the one being
// delivered, so every subscriber ends up having seen the current value last.
// Reentrancy and destruction behave as for Subject; a property never ends. A
// moved-from property may only be destroyed or assigned to.
template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial) : core_(std::make_shared<detail::ValueCore<T>>(std::move(initial), true, true)) {}
    ReactiveProperty(ReactiveProperty&&) noexcept = default;
    ReactiveProperty& operator=(ReactiveProperty&&) noexcept = default;
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return core_->value(); }

    // Publishes only when the value differs from the current one.
    void SetValue(T value) {
        if (core_->value() == value) return;
        SetValueAndForceNotify(std::move(value));
    }
    void SetValueAndForceNotify(T value) {
        auto core = core_;
        core->Set(std::move(value));
        core->Publish();
    }

    bool HasObservers() const { return core_->HasObservers(); }
    Observable<T> AsObservable() const override { return detail::ObservableOf<T>(core_); }
    const IReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }

private:
    std::shared_ptr<detail::ValueCore<T>> core_;
};

} // namespace rx
