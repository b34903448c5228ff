#pragma once

namespace rx {

class MessageBroker;

// Makes a game's broker the one MessageBroker::Default() answers while the
// binding lives; the game's engine holds one for its own broker.
class MessageBrokerBinding {
public:
    explicit MessageBrokerBinding(MessageBroker& broker);
    ~MessageBrokerBinding();
    MessageBrokerBinding(const MessageBrokerBinding&) = delete;
    MessageBrokerBinding& operator=(const MessageBrokerBinding&) = delete;

private:
    MessageBroker* broker_;
};

} // namespace rx
