#pragma once
#include "platform/rx/Observable.h"

#include <functional>

namespace rx {

// What a service exposes of a piece of its state: the current value, and a
// stream that gives the current value on subscription and then every change.
template <class T>
class IReadOnlyReactiveProperty {
public:
    virtual ~IReadOnlyReactiveProperty() = default;
    virtual const T& Value() const = 0;
    virtual Observable<T> AsObservable() const = 0;

    operator Observable<T>() const { return AsObservable(); }
    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return AsObservable().Subscribe(std::move(onNext));
    }
};

} // namespace rx
