#pragma once
#include "platform/rx/SubjectCore.h"

#include <exception>
#include <functional>
#include <memory>

namespace rx {

// A stream the owner pushes values into. Emission order is subscription
// order. During an emission: a subscriber added does not get that value; a
// subscriber disposed gets nothing more, not even the rest of that emission;
// a value emitted from inside is delivered to everyone at once (depth first),
// then the outer emission goes on. After OnCompleted or OnError the subject
// is finished: later values are ignored and a late subscriber is told the end
// at once. Destroying a subject drops its subscribers without telling them;
// their handles stay safe to dispose. A moved-from subject may only be
// destroyed or assigned to.
template <class T>
class Subject {
public:
    Subject() : core_(std::make_shared<detail::SubjectCore<T>>()) {}
    Subject(Subject&&) noexcept = default;
    Subject& operator=(Subject&&) noexcept = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // A local reference keeps the core alive should a subscriber destroy this subject.
    void OnNext(const T& value) {
        auto core = core_;
        core->Emit(value);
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
    std::shared_ptr<detail::SubjectCore<T>> core_;
};

} // namespace rx
