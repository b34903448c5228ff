#include "platform/task/UnobservedExceptionHandler.h"

#include "platform/core/Log.h"

#include <string>

namespace task {
namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "a non-standard exception";
    }
}

void LogUnobserved(std::exception_ptr error) { platform::Log::Error("[Task] Unobserved task failure: {}", Describe(error)); }

UnobservedExceptionHandler& Handler() {
    static UnobservedExceptionHandler handler = LogUnobserved;
    return handler;
}

} // namespace

UnobservedExceptionHandler SetUnobservedExceptionHandler(UnobservedExceptionHandler handler) {
    auto previous = std::move(Handler());
    Handler() = handler ? std::move(handler) : UnobservedExceptionHandler(LogUnobserved);
    return previous;
}

namespace detail {

void ReportUnobserved(std::exception_ptr error) noexcept {
    if (!error) return;
    // Copy: a handler may install another handler while it runs.
    auto handler = Handler();
    try {
        handler(error);
    } catch (...) {
        // A reporter that fails must not take the frame loop down with it.
        LogUnobserved(error);
    }
}

} // namespace detail
} // namespace task
