#pragma once
#include "platform/rx/SubjectCore.h"

#include <exception>
#include <functional>
#include <memory>

namespace rx::detail {

// What every subject kind shares: the end signals and the subscribe side.
// Each kind adds its own OnNext over its own core. Subjects are move-only;
// a moved-from subject may only be destroyed or assigned to.
template <class T, class Core>
class SubjectFacade {
public:
    SubjectFacade(SubjectFacade&&) noexcept = default;
    SubjectFacade& operator=(SubjectFacade&&) noexcept = default;
    SubjectFacade(const SubjectFacade&) = delete;
    SubjectFacade& operator=(const SubjectFacade&) = delete;

    // A local reference keeps the core alive should a subscriber destroy this subject.
    void OnError(std::exception_ptr error) {
        auto core = core_;
        core->ErrorAll(error);
    }
    void OnCompleted() {
        auto core = core_;
        core->CompleteAll();
    }

    bool HasObservers() const { return core_->HasObservers(); }
    Observable<T> AsObservable() const { return ObservableOf<T>(core_); }
    operator Observable<T>() const { return AsObservable(); }

    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return AsObservable().Subscribe(std::move(onNext));
    }
    [[nodiscard]] Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void(std::exception_ptr)> onError,
                                       std::function<void()> onCompleted) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onError), std::move(onCompleted));
    }

protected:
    explicit SubjectFacade(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    ~SubjectFacade() = default;

    std::shared_ptr<Core> core_;
};

} // namespace rx::detail
