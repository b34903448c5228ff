#pragma once
#include "platform/rx/Disposable.h"

#include <exception>
#include <functional>
#include <memory>

namespace rx::detail {

// The type-independent half of one subscription's sink: the terminal
// callbacks, the stopped flag and the upstream subscription. Once stopped
// (completed, failed or unsubscribed) it delivers nothing more and has let go
// of its upstream, which breaks the ownership cycle between a source and its
// sink.
class ObserverCore {
public:
    ObserverCore(std::function<void(std::exception_ptr)> onError, std::function<void()> onCompleted);
    ObserverCore(const ObserverCore&) = delete;
    ObserverCore& operator=(const ObserverCore&) = delete;
    virtual ~ObserverCore();

    bool stopped() const { return stopped_; }
    void Error(std::exception_ptr error);
    void Complete();
    // Ends the subscription without telling the observer.
    void Unsubscribe();
    // Keeps the source's subscription until this sink stops; disposes it at
    // once when the sink stopped while subscribing (a source that completes
    // synchronously).
    void Attach(Disposable upstream);

    // The handle a subscriber gets: disposing it unsubscribes `core`.
    static Disposable SubscriptionOf(std::shared_ptr<ObserverCore> core);

private:
    void ReleaseUpstream();

    std::function<void(std::exception_ptr)> onError_;
    std::function<void()> onCompleted_;
    Disposable upstream_;
    bool stopped_ = false;
};

// Logs an error that reached a subscriber without an error handler.
void ReportUnhandledError(std::exception_ptr error);

} // namespace rx::detail
