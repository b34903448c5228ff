#pragma once
#include "platform/rx/SubjectFacade.h"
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
class BehaviorSubject : public detail::SubjectFacade<T, detail::ValueCore<T>> {
public:
    explicit BehaviorSubject(T initial)
        : detail::SubjectFacade<T, detail::ValueCore<T>>(std::make_shared<detail::ValueCore<T>>(std::move(initial), true, false)) {}
    const T& Value() const { return this->core_->value(); }

    void OnNext(T value) {
        auto core = this->core_;
        if (core->terminated()) return;
        core->Set(std::move(value));
        core->Publish();
    }
};

} // namespace rx
