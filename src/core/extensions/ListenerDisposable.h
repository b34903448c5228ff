#pragma once
#include "platform/rx/IDisposable.h"
#include "platform/ui/CallbackList.h"

#include <functional>
#include <utility>

namespace Orchardy::Scripts::Core {

// One listener on a widget event, removed again by disposing, so plain
// callback lists can go into a CompositeDisposable with the streams. The
// event must outlive the record or be disposed before it goes away.
template <typename... Args>
class ListenerDisposable final : public rx::IDisposable {
public:
    using Event = platform::ui::CallbackList<Args...>;
    using Action = typename Event::Callback;

    // Adds `action` to `e`. A null event records nothing.
    ListenerDisposable(Event* e, Action action) : e_(e), action_(std::move(action)) {
        if (e_) id_ = e_->AddListener(action_);
    }
    ~ListenerDisposable() override = default;
    ListenerDisposable(const ListenerDisposable&) = delete;
    ListenerDisposable& operator=(const ListenerDisposable&) = delete;

    void Dispose() override {
        if (!e_) return;
        e_->RemoveListener(id_);
        e_ = nullptr;
        action_ = nullptr;
    }
    bool IsDisposed() const override { return e_ == nullptr; }

    Event* e() const { return e_; }
    const Action& action() const { return action_; }

private:
    Event* e_ = nullptr;
    Action action_;
    int id_ = 0;
};

} // namespace Orchardy::Scripts::Core
