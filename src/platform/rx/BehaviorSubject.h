#pragma once
#include "platform/rx/ValueCore.h"

#include <exception>
#include <functional>
#include <memory>

namespace rx {

// A Subject that remembers its latest value and gives it to each new
// subscriber first. Every OnNext is published, equal or not. A subscriber
// that arrives after the end gets only the end. A value set from inside an
// emission supersedes the one being delivered: subscribers not yet reached
// get only the newer one. Otherwise as Subject.
template <class T>
class BehaviorSubject {
public:
    explicit BehaviorSubject(T initial) : core_(std::make_shared<detail::ValueCore<T>>(std::move(initial), true, false)) {}
    BehaviorSubject(BehaviorSubject&&) noexcept = default;
    BehaviorSubject& operator=(BehaviorSubject&&) noexcept = default;
    BehaviorSubject(const BehaviorSubject&) = delete;
    BehaviorSubject& operator=(const BehaviorSubject&) = delete;

    const T& Value() const { return core_->value(); }

    void OnNext(T value) {
        auto core = core_;
        if (core->terminated()) return;
        core->Set(std::move(value));
        core->Publish();
    }
    void OnError(std::exception_ptr error) {
        auto core = core_;
        core->ErrorAll(error);
    }
    void OnCompleted() {
        auto core = core_;
        core->CompleteAll();
    }

    bool HasObservers() const { return core_->HasObservers(); }
    Observable<T> AsObservable() const { return detail::ObservableOf<T>(core_); }
    operator Observable<T>() const { return AsObservable(); }

    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return AsObservable().Subscribe(std::move(onNext));
    }
    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                                       std::function<void()> onCompleted) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onError), std::move(onCompleted));
    }

private:
    std::shared_ptr<detail::ValueCore<T>> core_;
};

} // namespace rx
