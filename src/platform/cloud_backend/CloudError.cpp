#include "platform/cloud_backend/CloudError.h"

namespace platform::cloud {

int CloudErrorCode::HttpStatusFor(int code) {
    if (IsAuth(code)) return 401;
    switch (code) {
    case kInvalidArgument: return 400;
    case kForbidden: return 403;
    case kNotFound: return 404;
    case kConflict: return 409;
    case kNetworkFailure:
    case kServiceUnavailable: return 503;
    case kNotSignedIn: return 401;
    default: return 500;
    }
}

int CloudErrorCode::ForHttpStatus(int status) {
    switch (status) {
    case 400: return kInvalidArgument;
    case 401: return kInvalidAccessToken;
    case 403: return kForbidden;
    case 404: return kNotFound;
    case 409: return kConflict;
    case 503: return kServiceUnavailable;
    default: return kUnknown;
    }
}

} // namespace platform::cloud
