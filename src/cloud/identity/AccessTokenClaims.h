#pragma once
#include "core/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core::Identity {

// Reads what the game needs of the backend's access token: the server's time
// of issue, which anchors the game clock. The token is never logged.
class AccessTokenClaims {
public:
    // The "iat" claim of the payload; none when the token cannot be read.
    static std::optional<DateTime> IssuedAtUtc(std::string_view accessToken);
    // Base64url, padded as needed; none when the text does not decode.
    static std::optional<std::string> FromBase64Url(std::string_view text);
};

} // namespace Orchardy::Scripts::Core::Identity
