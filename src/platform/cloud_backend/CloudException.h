#pragma once
#include "platform/cloud_backend/CloudError.h"

#include <stdexcept>

namespace platform::cloud {

// How a failed backend operation ends its task. `code()` is one of
// CloudErrorCode (or the code a fault switch injected); a refused write lists
// the refused keys with the locks the server holds.
class CloudException : public std::runtime_error {
public:
    explicit CloudException(CloudError error);
    CloudException(int code, const std::string& message);

    int code() const { return error_.code; }
    const std::vector<CloudWriteConflict>& conflicts() const { return error_.conflicts; }
    const CloudError& error() const { return error_; }

    // CloudAuthException for authentication codes, CloudException otherwise.
    [[noreturn]] static void Throw(CloudError error);

private:
    CloudError error_;
};

// Sign-in, session restore and token problems.
class CloudAuthException final : public CloudException {
public:
    using CloudException::CloudException;
};

} // namespace platform::cloud
