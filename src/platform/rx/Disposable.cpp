/*
 * Moves and ends a one-shot handle. An empty action_ means disposed, and every path that gives the
 * action up leaves it empty.
 */
#include "platform/rx/Disposable.h"

#include "platform/rx/CompositeDisposable.h"

namespace rx {

// A moved-from std::function is left unspecified, so it is emptied by hand; otherwise the source's
// destructor could run the action too.
Disposable::Disposable(Disposable&& other) noexcept : action_(std::move(other.action_)) { other.action_ = nullptr; }

Disposable& Disposable::operator=(Disposable&& other) noexcept {
    if (this != &other) {
        Dispose();
        action_ = std::move(other.action_);
        other.action_ = nullptr;
    }
    return *this;
}

Disposable::~Disposable() { Dispose(); }

Disposable Disposable::Create(std::function<void()> action) { return Disposable(std::move(action)); }

void Disposable::Dispose() {
    if (!action_) return;
    // Cleared before running so a re-entrant Dispose from inside the action is a no-op.
    auto action = std::move(action_);
    action_ = nullptr;
    action();
}

void Disposable::AddTo(CompositeDisposable& collector) && { collector.Add(std::move(*this)); }

} // namespace rx
