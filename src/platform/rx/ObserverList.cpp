#include "platform/rx/ObserverList.h"

#include "platform/rx/ObserverCore.h"

#include <algorithm>
#include <stdexcept>

namespace rx::detail {

ObserverList::~ObserverList() = default;

Disposable ObserverList::Add(std::shared_ptr<ObserverCore> observer) {
    if (!observer || observer->stopped()) return Disposable();
    const ObserverCore* key = observer.get();
    if (emitDepth_ == 0) Compact();
    slots_.push_back(Slot{std::move(observer)});
    // Weak: a subscription may outlive its subject, and then has nothing to remove.
    return Disposable::Create([list = weak_from_this(), key] {
        if (auto self = list.lock()) self->Remove(key);
    });
}

void ObserverList::Remove(const ObserverCore* observer) {
    auto it = std::find_if(slots_.begin(), slots_.end(),
                           [observer](const Slot& s) { return !s.removed && s.observer.get() == observer; });
    if (it == slots_.end()) return;
    if (emitDepth_ > 0) {
        it->removed = true;
        dirty_ = true;
        return;
    }
    slots_.erase(it);
}

bool ObserverList::HasObservers() const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [](const Slot& s) { return !s.removed && !s.observer->stopped(); });
}

size_t ObserverList::BeginEmit() {
    ++emitDepth_;
    ++generation_;
    return slots_.size();
}

void ObserverList::EndEmit() {
    if (--emitDepth_ == 0 && dirty_) Compact();
}

ObserverCore* ObserverList::Live(size_t slot) const {
    const Slot& s = slots_[slot];
    if (s.removed || s.observer->stopped()) return nullptr;
    return s.observer.get();
}

void ObserverList::Compact() {
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                [](const Slot& s) { return s.removed || s.observer->stopped(); }),
                 slots_.end());
    dirty_ = false;
}

void ObserverList::CompleteAll() { Terminate(nullptr); }

void ObserverList::ErrorAll(std::exception_ptr error) { Terminate(error ? error : std::make_exception_ptr(std::runtime_error("empty error"))); }

void ObserverList::Terminate(std::exception_ptr error) {
    if (terminated_) return;
    terminated_ = true;
    error_ = error;
    // Keeps the list alive should an observer destroy the subject's owner.
    auto keep = shared_from_this();
    EmitScope scope(*this);
    dirty_ = true; // every observer is stopped afterwards; compaction drops them all
    for (size_t i = 0; i < scope.count(); ++i) {
        ObserverCore* observer = Live(i);
        if (!observer) continue;
        if (error_) observer->Error(error_);
        else observer->Complete();
    }
}

void ObserverList::DeliverTerminal(ObserverCore& observer) const {
    if (!terminated_) return;
    if (error_) observer.Error(error_);
    else observer.Complete();
}

} // namespace rx::detail
