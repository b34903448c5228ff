#pragma once
#include "platform/rx/SubjectCore.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

namespace rx {

namespace detail {
template <class T>
class ReplayCore final : public SubjectCore<T> {
public:
    explicit ReplayCore(size_t capacity) : capacity_(capacity) {}

    void Record(const T& value) {
        if (this->terminated() || capacity_ == 0) return;
        buffer_.push_back(value);
        ++recorded_;
        if (buffer_.size() > capacity_) buffer_.pop_front();
    }

    Disposable Subscribe(const Observer<T>& observer) override {
        // Replays by position so values recorded while replaying (a subscriber
        // that emits from its callback) are replayed too, in order, before
        // the subscriber joins the live list.
        uint64_t next = recorded_ - buffer_.size();
        while (next < recorded_ && !observer.IsStopped()) {
            const uint64_t oldest = recorded_ - buffer_.size();
            if (next < oldest) next = oldest;
            const T value = buffer_[static_cast<size_t>(next - oldest)];
            ++next;
            observer.OnNext(value);
        }
        return SubjectCore<T>::Subscribe(observer);
    }

private:
    size_t capacity_;
    std::deque<T> buffer_;
    uint64_t recorded_ = 0;
};
} // namespace detail

// A Subject that replays up to `capacity` most recent values (all by default)
// to each new subscriber, then its end if it has ended. Otherwise as Subject.
template <class T>
class ReplaySubject {
public:
    explicit ReplaySubject(size_t capacity = SIZE_MAX) : core_(std::make_shared<detail::ReplayCore<T>>(capacity)) {}
    ReplaySubject(ReplaySubject&&) noexcept = default;
    ReplaySubject& operator=(ReplaySubject&&) noexcept = default;
    ReplaySubject(const ReplaySubject&) = delete;
    ReplaySubject& operator=(const ReplaySubject&) = delete;

    void OnNext(const T& value) {
        auto core = core_;
        core->Record(value);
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
    std::shared_ptr<detail::ReplayCore<T>> core_;
};

} // namespace rx
