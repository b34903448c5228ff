#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/Observer.h"
#include "platform/rx/ObserverList.h"

#include <memory>

namespace rx::detail {

// The shared state behind every subject-like source. Callers hold a
// shared_ptr to it for the length of an emission, so a subscriber may destroy
// the subject's owner mid-emission without pulling the list from under it.
template <class T>
class SubjectCore : public ObserverList {
public:
    // `supersede`: stop delivering this value once a newer one was emitted
    // from inside the emission. The newer emission already reached every
    // observer, so nobody is left holding a stale value (state streams want
    // this; event streams, which must not lose events, do not).
    void Emit(const T& value, bool supersede = false) {
        if (terminated()) return;
        EmitScope scope(*this);
        const uint64_t mine = generation();
        for (size_t i = 0; i < scope.count(); ++i) {
            if (supersede && generation() != mine) return;
            if (ObserverCore* observer = Live(i)) static_cast<TypedObserverCore<T>*>(observer)->Next(value);
        }
    }

    virtual Disposable Subscribe(const Observer<T>& observer) {
        if (terminated()) {
            DeliverTerminal(*observer.core());
            return Disposable();
        }
        return Add(observer.core());
    }
};

// The stream view of a subject. It holds the subject weakly: subscribing after
// the subject is gone gives a stream that never emits.
template <class T>
Observable<T> ObservableOf(const std::shared_ptr<SubjectCore<T>>& core) {
    return Observable<T>::Create([weak = std::weak_ptr<SubjectCore<T>>(core)](const Observer<T>& observer) {
        auto self = weak.lock();
        return self ? self->Subscribe(observer) : Disposable();
    });
}

} // namespace rx::detail
