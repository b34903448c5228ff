/*
 * Reads the time of issue out of a dotted access token by decoding its payload, the part after the
 * first dot, as JSON. Whatever cannot be read gives no value; the other parts are not looked at.
 */
#include "cloud/identity/AccessTokenClaims.h"

#include "platform/codec/Base64.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core::Identity {

std::optional<DateTime> AccessTokenClaims::IssuedAtUtc(std::string_view accessToken) {
    if (accessToken.empty()) return std::nullopt;
    const size_t first = accessToken.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = accessToken.find('.', first + 1);
    // For "aa.bbb.c" the dots are at 2 and 6, so 3 characters from 3 are taken; without a second
    // dot the payload runs to the end.
    const std::string_view payload = accessToken.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                                     : second - first - 1);
    const std::optional<std::string> bytes = FromBase64Url(payload);
    if (!bytes) return std::nullopt;
    const nlohmann::json claims = platform::json::ParseJsonOrDiscarded(*bytes);
    if (!claims.is_object()) return std::nullopt;
    const auto iat = claims.find("iat");
    // A fraction or a number in quotes counts as missing.
    if (iat == claims.end() || !iat->is_number_integer()) return std::nullopt;
    // The claim is in seconds: 1700000000 becomes 1700000000000 milliseconds.
    return DateTime::FromUnixMilliseconds(iat->get<int64_t>() * 1000);
}

std::optional<std::string> AccessTokenClaims::FromBase64Url(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
    }
    // URL-safe text usually comes without padding: 6 characters leave a remainder of 2, so two =
    // are added to reach 8.
    if (standard.size() % 4 != 0) standard.append(4 - standard.size() % 4, '=');
    auto decoded = platform::codec::Base64::Decode(standard);
    if (!decoded) return std::nullopt;
    return std::move(decoded).value();
}

} // namespace Orchardy::Scripts::Core::Identity
