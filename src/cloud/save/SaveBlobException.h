#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Cloud {

// A cloud copy that is not a usable envelope. Kept apart from network and
// backend errors so callers can tell a damaged copy from an unreachable one.
class SaveBlobException : public std::runtime_error {
public:
    explicit SaveBlobException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), inner_(std::move(inner)) {}

    // The reader or decoder failure that led here; null when there was none.
    std::exception_ptr inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

} // namespace Orchardy::Scripts::Cloud
