#pragma once
#include "platform/scene/Connection.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace platform::scene {

// A plain list of callbacks. Handlers connected while it emits are called
// from the next emission on; disconnected ones are never called again.
template <typename... Args>
class Signal {
public:
    [[nodiscard]] Connection Connect(std::function<void(Args...)> handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        slot->connected = std::make_shared<bool>(true);
        slots_.push_back(slot);
        return Connection(slot->connected);
    }

    void Emit(Args... args) {
        const auto snapshot = slots_;
        for (const auto& slot : snapshot)
            if (*slot->connected) slot->handler(args...);
        std::erase_if(slots_, [](const auto& slot) { return !*slot->connected; });
    }

    size_t size() const { return slots_.size(); }

private:
    struct Slot {
        std::function<void(Args...)> handler;
        std::shared_ptr<bool> connected;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
};

} // namespace platform::scene
