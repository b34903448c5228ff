/*
 * Maps each HttpError to its name as static text, so the returned view stays valid; a value
 * outside the enumeration reads as Other.
 */
#include "platform/net/HttpResponse.h"

namespace platform::net {

std::string_view ToString(HttpError error) {
    switch (error) {
    case HttpError::None: return "None";
    case HttpError::Timeout: return "Timeout";
    case HttpError::Cancelled: return "Cancelled";
    case HttpError::ConnectionFailed: return "ConnectionFailed";
    case HttpError::TlsFailure: return "TlsFailure";
    case HttpError::TooLarge: return "TooLarge";
    case HttpError::Other: return "Other";
    }
    return "Other";
}

} // namespace platform::net
