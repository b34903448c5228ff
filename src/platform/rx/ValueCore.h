#pragma once
#include "platform/rx/SubjectCore.h"

namespace rx::detail {

// A subject that remembers its latest value and gives it to every new
// subscriber first. Shared by BehaviorSubject and the reactive properties.
template <class T>
class ValueCore final : public SubjectCore<T> {
public:
    // `keepValueAfterEnd`: a late subscriber still gets the last value before
    // the end (properties); otherwise it gets only the end (BehaviorSubject).
    ValueCore(T initial, bool hasValue, bool keepValueAfterEnd)
        : value_(std::move(initial)), hasValue_(hasValue), keepValueAfterEnd_(keepValueAfterEnd) {}

    const T& value() const { return value_; }
    bool hasValue() const { return hasValue_; }

    void Set(T value) {
        value_ = std::move(value);
        hasValue_ = true;
    }

    // Publishes the current value. A copy goes out, so a subscriber that sets
    // a new value keeps a stable argument.
    void Publish() {
        const T snapshot = value_;
        this->Emit(snapshot, true);
    }

    Disposable Subscribe(const Observer<T>& observer) override {
        if (this->terminated()) {
            if (keepValueAfterEnd_ && hasValue_) observer.OnNext(T(value_));
            this->DeliverTerminal(*observer.core());
            return Disposable();
        }
        // Added first: a value published from inside the first delivery then
        // reaches this subscriber as well.
        Disposable subscription = this->Add(observer.core());
        if (hasValue_) {
            const T snapshot = value_;
            observer.OnNext(snapshot);
        }
        return subscription;
    }

private:
    T value_;
    bool hasValue_;
    bool keepValueAfterEnd_;
};

} // namespace rx::detail
