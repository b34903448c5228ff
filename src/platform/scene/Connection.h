/*
 * Shares one flag with whoever else holds the pointer: Reset writes false into it and lets go, so
 * the other holders can see the disconnection.
 */
#pragma once
#include <memory>

namespace platform::scene {

// Keeps a callback registered with a Signal; disconnects when destroyed or reset.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<bool> connected) : connected_(std::move(connected)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            // Disconnects the callback held so far; merely overwriting the pointer would leave its
            // flag true for the other holders.
            Reset();
            connected_ = std::move(other.connected_);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    void Reset() {
        if (connected_) *connected_ = false;
        connected_.reset();
    }
    bool connected() const { return connected_ && *connected_; }

private:
    std::shared_ptr<bool> connected_;
};

} // namespace platform::scene
