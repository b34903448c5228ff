#pragma once
#include "platform/rx/SubjectFacade.h"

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
class ReplaySubject : public detail::SubjectFacade<T, detail::ReplayCore<T>> {
public:
    explicit ReplaySubject(size_t capacity = SIZE_MAX)
        : detail::SubjectFacade<T, detail::ReplayCore<T>>(std::make_shared<detail::ReplayCore<T>>(capacity)) {}
    void OnNext(const T& value) {
        auto core = this->core_;
        core->Record(value);
        core->Emit(value);
    }
};

} // namespace rx
