#pragma once
#include "platform/rx/SubjectFacade.h"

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
class Subject : public detail::SubjectFacade<T, detail::SubjectCore<T>> {
public:
    Subject() : detail::SubjectFacade<T, detail::SubjectCore<T>>(std::make_shared<detail::SubjectCore<T>>()) {}
    void OnNext(const T& value) {
        auto core = this->core_;
        core->Emit(value);
    }
};

} // namespace rx
