#include "platform/rx/MessageBroker.h"

#include <unordered_map>

namespace rx {

struct MessageBroker::Channels {
    std::unordered_map<Key, std::shared_ptr<void>> byType;
};

MessageBroker::MessageBroker() : channels_(std::make_shared<Channels>()) {}

MessageBroker::~MessageBroker() = default;

MessageBroker& MessageBroker::Default() {
    static MessageBroker broker;
    return broker;
}

std::shared_ptr<void> MessageBroker::Find(Key key) const {
    auto it = channels_->byType.find(key);
    return it == channels_->byType.end() ? nullptr : it->second;
}

std::shared_ptr<void> MessageBroker::FindOrAdd(const std::weak_ptr<Channels>& channels, Key key, MakeChannel make) {
    auto self = channels.lock();
    if (!self) return nullptr;
    auto& slot = self->byType[key];
    if (!slot) slot = make();
    return slot;
}

} // namespace rx
