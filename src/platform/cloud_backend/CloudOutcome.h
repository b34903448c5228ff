#pragma once
#include "platform/cloud_backend/CloudError.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace platform::cloud {

// The value of a server-side operation or the error the client is told.
// Refusals are ordinary outcomes on the server, so they are not thrown.
template <typename T>
class CloudOutcome {
public:
    CloudOutcome(T value) : value_(std::move(value)) {}
    CloudOutcome(CloudError error) : error_(std::move(error)) {}
    static CloudOutcome Fail(int code, std::string message) { return CloudOutcome(CloudError{code, std::move(message), {}}); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& {
        if (!value_) throw std::logic_error("value of a failed cloud outcome: " + error_.message);
        return *value_;
    }
    T&& value() && {
        if (!value_) throw std::logic_error("value of a failed cloud outcome: " + error_.message);
        return std::move(*value_);
    }
    const CloudError& error() const { return error_; }

private:
    std::optional<T> value_;
    CloudError error_;
};

struct CloudDone {};

} // namespace platform::cloud
