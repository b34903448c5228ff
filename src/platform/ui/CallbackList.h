#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform::ui {

// A plain list of callbacks for widget events (a button's onClick, a
// slider's onValueChanged), for code that does not want a stream. A
// listener removed while the list is invoked is not called afterwards; one
// added meanwhile waits for the next invocation.
template <typename... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    // The id removes the listener again.
    int AddListener(Callback callback) {
        const int id = ++nextId_;
        entries_.push_back({id, std::move(callback)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        const auto snapshot = entries_;
        for (const Entry& entry : snapshot) {
            const bool live = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == entry.id; });
            if (live) entry.callback(args...);
        }
    }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> entries_;
    int nextId_ = 0;
};

} // namespace platform::ui
