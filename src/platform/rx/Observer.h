#pragma once
#include "platform/rx/ObserverCore.h"

#include <exception>
#include <functional>
#include <memory>

namespace rx {

template <class T>
class Observable;

namespace detail {
template <class T>
class TypedObserverCore final : public ObserverCore {
public:
    TypedObserverCore(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                      std::function<void()> onCompleted)
        : ObserverCore(std::move(onError), std::move(onCompleted)), onNext_(std::move(onNext)) {}

    void Next(const T& value) const {
        if (!stopped() && onNext_) onNext_(value);
    }

private:
    std::function<void(const T&)> onNext_;
};
} // namespace detail

// The receiving end of one subscription. Copies share one sink, so a stop seen
// through any copy is seen through all: after OnCompleted, OnError or the
// subscription's disposal, every call is ignored. An exception thrown by the
// onNext callback propagates to whoever called OnNext.
template <class T>
class Observer {
public:
    explicit Observer(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError = {},
                      std::function<void()> onCompleted = {})
        : core_(std::make_shared<detail::TypedObserverCore<T>>(std::move(onNext), std::move(onError),
                                                               std::move(onCompleted))) {}

    void OnNext(const T& value) const { core_->Next(value); }
    void OnError(std::exception_ptr error) const { core_->Error(error); }
    void OnCompleted() const { core_->Complete(); }
    bool IsStopped() const { return core_->stopped(); }

    const std::shared_ptr<detail::TypedObserverCore<T>>& core() const { return core_; }

private:
    std::shared_ptr<detail::TypedObserverCore<T>> core_;
};

} // namespace rx
