#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/ValueCore.h"

#include <memory>

namespace rx {

// A property that follows a stream: it holds the stream's latest value and
// publishes changes (by operator==). Without an initial value it has none
// until the stream emits, and subscribers wait for the first one. When the
// stream ends, subscribers are told; a later subscriber still gets the last
// value, then the end. Destroying it ends its subscription to the stream.
template <class T>
class ReadOnlyReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    explicit ReadOnlyReactiveProperty(const Observable<T>& source)
        : core_(std::make_shared<detail::ValueCore<T>>(T{}, false, true)) {
        Follow(source);
    }
    ReadOnlyReactiveProperty(const Observable<T>& source, T initial)
        : core_(std::make_shared<detail::ValueCore<T>>(std::move(initial), true, true)) {
        Follow(source);
    }
    ReadOnlyReactiveProperty(ReadOnlyReactiveProperty&&) noexcept = default;
    ReadOnlyReactiveProperty& operator=(ReadOnlyReactiveProperty&&) noexcept = default;
    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

    // T{} until the stream has emitted, when constructed without an initial value.
    const T& Value() const override { return core_->value(); }
    bool HasValue() const { return core_->hasValue(); }
    bool HasObservers() const { return core_->HasObservers(); }
    Observable<T> AsObservable() const override { return detail::ObservableOf<T>(core_); }

private:
    void Follow(const Observable<T>& source) {
        // Weak: the property owns the subscription, and the subscription must not own the property.
        std::weak_ptr<detail::ValueCore<T>> weak = core_;
        source_ = source.Subscribe(
            [weak](const T& v) {
                auto core = weak.lock();
                if (!core || (core->hasValue() && core->value() == v)) return;
                core->Set(v);
                core->Publish();
            },
            [weak](std::exception_ptr e) {
                if (auto core = weak.lock()) core->ErrorAll(e);
            },
            [weak] {
                if (auto core = weak.lock()) core->CompleteAll();
            });
    }

    std::shared_ptr<detail::ValueCore<T>> core_;
    Disposable source_;
};

template <class T>
ReadOnlyReactiveProperty<T> Observable<T>::ToReadOnlyReactiveProperty() const {
    return ReadOnlyReactiveProperty<T>(*this);
}

template <class T>
ReadOnlyReactiveProperty<T> Observable<T>::ToReadOnlyReactiveProperty(T initial) const {
    return ReadOnlyReactiveProperty<T>(*this, std::move(initial));
}

} // namespace rx
