/*
 * Keeps one type-erased channel per message key and a process-wide list of bound brokers.
 * Subscribing makes a channel on demand through FindOrAdd, while publishing only looks one up with
 * Find and adds no entry. Bindings append and remove brokers on the list, and Default answers its
 * last one.
 */
#include "platform/rx/MessageBroker.h"
#include "platform/rx/MessageBrokerBinding.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace rx {

struct MessageBroker::Channels {
    std::unordered_map<Key, std::shared_ptr<void>> byType;
};

MessageBroker::MessageBroker() : channels_(std::make_shared<Channels>()) {}

MessageBroker::~MessageBroker() = default;

namespace {

// The brokers of the games that live now, oldest first.
std::vector<MessageBroker*>& BoundBrokers() {
    static std::vector<MessageBroker*> brokers;
    return brokers;
}

} // namespace

MessageBrokerBinding::MessageBrokerBinding(MessageBroker& broker) : broker_(&broker) { BoundBrokers().push_back(broker_); }

MessageBrokerBinding::~MessageBrokerBinding() {
    auto& brokers = BoundBrokers();
    // The last binding of this broker: a game binds its own once.
    for (auto it = brokers.rbegin(); it != brokers.rend(); ++it) {
        if (*it == broker_) {
            // base() of a reverse iterator points at the element after the one it refers to, so
            // stepping once more first gives the forward iterator of the match itself.
            brokers.erase(std::next(it).base());
            break;
        }
    }
}

MessageBroker& MessageBroker::Default() {
    if (!BoundBrokers().empty()) return *BoundBrokers().back();
    static MessageBroker process;
    return process;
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
