#pragma once
#include "platform/rx/SubjectCore.h"

#include <memory>

namespace rx {

// Broadcast messages keyed by their C++ type: Publish delivers at once to the
// current receivers of that type, in subscription order, with the same
// reentrancy rules as Subject. Nothing is stored for later receivers. Each
// game owns one (its engine makes it and binds it with a MessageBrokerBinding,
// its container holds it); tests make their own.
class MessageBroker {
public:
    MessageBroker();
    ~MessageBroker();
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    // The broker of the game bound last that still lives; outside any game
    // (tools, a service's own tests) one of the process's own. The game's
    // views and services are handed their game's broker and never read this.
    static MessageBroker& Default();

    template <class T>
    void Publish(const T& message) {
        // A local reference keeps the channel alive through the emission.
        auto channel = std::static_pointer_cast<detail::SubjectCore<T>>(Find(KeyOf<T>()));
        if (channel) channel->Emit(message);
    }

    // Subscriptions outlive the broker safely; subscribing after the broker is
    // gone gives a stream that never emits.
    template <class T>
    Observable<T> Receive() {
        std::weak_ptr<Channels> channels = channels_;
        return Observable<T>::Create([channels](const Observer<T>& observer) {
            auto channel = std::static_pointer_cast<detail::SubjectCore<T>>(
                FindOrAdd(channels, KeyOf<T>(), [] { return std::shared_ptr<void>(std::make_shared<detail::SubjectCore<T>>()); }));
            return channel ? channel->Subscribe(observer) : Disposable();
        });
    }

private:
    struct Channels;
    using Key = const void*;
    using MakeChannel = std::shared_ptr<void> (*)();

    // A distinct address per message type, without RTTI.
    template <class T>
    struct KeyTag {
        static constexpr char tag = 0;
    };
    template <class T>
    static Key KeyOf() {
        return &KeyTag<T>::tag;
    }

    std::shared_ptr<void> Find(Key key) const;
    static std::shared_ptr<void> FindOrAdd(const std::weak_ptr<Channels>& channels, Key key, MakeChannel make);

    std::shared_ptr<Channels> channels_;
};

} // namespace rx
