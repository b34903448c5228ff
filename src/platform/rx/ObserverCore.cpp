#include "platform/rx/ObserverCore.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace rx::detail {

ObserverCore::ObserverCore(std::function<void(std::exception_ptr)> onError, std::function<void()> onCompleted)
    : onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}

ObserverCore::~ObserverCore() = default;

void ObserverCore::Error(std::exception_ptr error) {
    if (stopped_) return;
    stopped_ = true;
    try {
        if (onError_) onError_(error);
        else ReportUnhandledError(error);
    } catch (...) {
        ReleaseUpstream();
        throw;
    }
    ReleaseUpstream();
}

void ObserverCore::Complete() {
    if (stopped_) return;
    stopped_ = true;
    try {
        if (onCompleted_) onCompleted_();
    } catch (...) {
        ReleaseUpstream();
        throw;
    }
    ReleaseUpstream();
}

void ObserverCore::Unsubscribe() {
    stopped_ = true;
    ReleaseUpstream();
}

void ObserverCore::Attach(Disposable upstream) {
    if (stopped_) {
        upstream.Dispose();
        return;
    }
    upstream_ = std::move(upstream);
}

void ObserverCore::ReleaseUpstream() {
    Disposable upstream = std::move(upstream_);
    upstream.Dispose();
}

Disposable ObserverCore::SubscriptionOf(std::shared_ptr<ObserverCore> core) {
    return Disposable::Create([core = std::move(core)] { core->Unsubscribe(); });
}

void ReportUnhandledError(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
        platform::Log::Error("[Rx] A stream failed with an empty error and no subscriber handles errors");
    } catch (const std::exception& e) {
        platform::Log::Error("[Rx] A stream failed and no subscriber handles errors: {}", e.what());
    } catch (...) {
        platform::Log::Error("[Rx] A stream failed with a non-standard exception and no subscriber handles errors");
    }
}

} // namespace rx::detail
