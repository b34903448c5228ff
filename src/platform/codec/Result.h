#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform::codec {

// A value or the reason there is none. Codecs run on data from outside (cloud
// saves, downloads, tokens), so failure is an ordinary outcome the caller
// branches on, never an exception.
template <typename T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), {}); }
    static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Asking a failed result for its value is a programming error.
    const T& value() const& { return Checked(); }
    T&& value() && { return std::move(const_cast<T&>(Checked())); }
    const T& operator*() const& { return Checked(); }
    const T* operator->() const { return &Checked(); }
    T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}

    const T& Checked() const {
        if (!value_) throw std::logic_error("value of a failed result: " + error_);
        return *value_;
    }

    std::optional<T> value_;
    std::string error_;
};

} // namespace platform::codec
