#pragma once
#include <memory>

namespace platform::net {

// The caller's grip on a request in flight. Copies share the request.
// Dropping every handle does not cancel: a request sent and forgotten still
// completes and calls its callback.
class RequestHandle {
public:
    // What a client puts behind a handle.
    class Target {
    public:
        virtual ~Target() = default;
        virtual void Cancel() = 0;
        virtual bool finished() const = 0;
    };

    // An empty handle is finished and cancels nothing.
    RequestHandle() = default;
    explicit RequestHandle(std::shared_ptr<Target> target) : target_(std::move(target)) {}

    // Ends the request now. When it was still running, its callback runs
    // before Cancel returns, with HttpError::Cancelled; afterwards nothing.
    void Cancel() {
        if (target_) target_->Cancel();
    }
    // True once the callback has been called.
    bool finished() const { return !target_ || target_->finished(); }
    bool valid() const { return target_ != nullptr; }

private:
    std::shared_ptr<Target> target_;
};

} // namespace platform::net
