#include "platform/rx/SerialDisposable.h"

namespace rx {

SerialDisposable::~SerialDisposable() { Dispose(); }

void SerialDisposable::Set(Disposable next) {
    if (disposed_) {
        next.Dispose();
        return;
    }
    // The new one is in place before the old one's action runs, so that action
    // sees the current state (and may even replace it again).
    Disposable previous = std::move(current_);
    current_ = std::move(next);
    previous.Dispose();
}

void SerialDisposable::Dispose() {
    disposed_ = true;
    Disposable current = std::move(current_);
    current.Dispose();
}

} // namespace rx
