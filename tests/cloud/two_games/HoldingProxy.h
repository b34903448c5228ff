#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace twogames {

// A loopback TCP relay in front of the dev server that can hold back the
// game's uploads (requests to "item-batch"), as a slow network would: each
// for a fixed delay, or all of them until Release. Other requests pass at
// once. Held bytes of a connection that closes are dropped, as a network
// drops them when the process dies.
class HoldingProxy {
public:
    explicit HoldingProxy(int upstreamPort);
    ~HoldingProxy();
    HoldingProxy(const HoldingProxy&) = delete;
    HoldingProxy& operator=(const HoldingProxy&) = delete;

    int port() const { return port_; }
    // Every upload from now on waits this long before it goes on.
    void SetDelay(std::chrono::milliseconds delay);
    // Every upload from now on waits until Release.
    void Hold();
    // Lets the held uploads go in the order they came, 100 ms apart, and holds no more.
    void Release();
    // Uploads held back so far.
    int uploadsSeen() const { return uploadsSeen_.load(); }

private:
    struct State;
    void Loop();

    int upstreamPort_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> uploadsSeen_{0};
    std::mutex mutex_;
    State* state_;
    std::thread thread_;
};

} // namespace twogames
