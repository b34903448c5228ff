#pragma once
#include "platform/task/CancellationToken.h"

#include <exception>

namespace task {

// Thrown (and carried by tasks) when work stops because it was asked to.
// Tasks ending with it are Canceled, not Faulted, and it is never reported
// as an unobserved failure.
class OperationCanceledException : public std::exception {
public:
    OperationCanceledException() = default;
    explicit OperationCanceledException(CancellationToken token) : token_(std::move(token)) {}

    const char* what() const noexcept override;
    // The token whose cancellation stopped the work; None() when unknown.
    const CancellationToken& token() const { return token_; }

private:
    CancellationToken token_;
};

} // namespace task
