#include "platform/cloud_backend/CloudException.h"

#include <utility>

namespace platform::cloud {

CloudException::CloudException(CloudError error) : std::runtime_error(error.message), error_(std::move(error)) {}

CloudException::CloudException(int code, const std::string& message)
    : CloudException(CloudError{code, message, {}}) {}

void CloudException::Throw(CloudError error) {
    if (CloudErrorCode::IsAuth(error.code)) throw CloudAuthException(std::move(error));
    throw CloudException(std::move(error));
}

} // namespace platform::cloud
