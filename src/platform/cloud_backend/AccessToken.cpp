/*
 * Builds and checks signed tokens of three Base64url parts joined by dots. Sign and Verify compute
 * the HMAC over the encoded header and payload text, not over the JSON, so both must assemble that
 * text the same way. Verify goes from the token's form to the algorithm, the signature, the claims
 * and last the expiry, and the first failure decides the error. ReadUnverified shares the
 * splitting and claim reading but looks at neither header, signature nor expiry.
 */
#include "platform/cloud_backend/AccessToken.h"

#include "platform/codec/Base64.h"
#include "platform/codec/Hmac.h"
#include "platform/json/JsonText.h"

#include <nlohmann/json.hpp>

namespace platform::cloud {

namespace {

constexpr std::string_view kHeader = R"({"alg":"HS256","typ":"JWT"})";

// Views into the token given to Split, valid as long as that text lives.
struct Parts {
    std::string_view header;
    std::string_view payload;
    std::string_view signature;
};

// Exactly two dots are accepted: "aa.bbb.cc" splits into aa, bbb and cc, while one dot or three
// give nothing. Empty parts pass here.
std::optional<Parts> Split(std::string_view token) {
    const size_t first = token.find('.');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) return std::nullopt;
    return Parts{token.substr(0, first), token.substr(first + 1, second - first - 1), token.substr(second + 1)};
}

std::optional<nlohmann::json> DecodeObject(std::string_view part) {
    auto bytes = codec::Base64::DecodeUrl(part);
    if (!bytes) return std::nullopt;
    auto value = json::ParseJson(*bytes);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

// The five claims must be present with the right type. A time written as a string or with a
// fraction is refused, since is_number_integer is false for both.
std::optional<AccessClaims> ClaimsOf(const nlohmann::json& payload) {
    auto text = [&](const char* name) -> const nlohmann::json* {
        auto it = payload.find(name);
        return it != payload.end() && it->is_string() ? &*it : nullptr;
    };
    auto number = [&](const char* name) -> const nlohmann::json* {
        auto it = payload.find(name);
        return it != payload.end() && it->is_number_integer() ? &*it : nullptr;
    };
    const auto* sub = text("sub");
    const auto* sid = text("sid");
    const auto* env = text("env");
    const auto* iat = number("iat");
    const auto* exp = number("exp");
    if (!sub || !sid || !env || !iat || !exp) return std::nullopt;
    return AccessClaims{sub->get<std::string>(), sid->get<std::string>(), env->get<std::string>(),
                        iat->get<int64_t>(), exp->get<int64_t>()};
}

} // namespace

std::string AccessToken::Sign(const AccessClaims& claims, std::string_view key) {
    nlohmann::json payload = {{"sub", claims.playerId}, {"sid", claims.sessionId}, {"env", claims.environment},
                              {"iat", claims.issuedAt}, {"exp", claims.expiresAt}};
    std::string signedPart = codec::Base64::EncodeUrl(kHeader) + "." + codec::Base64::EncodeUrl(json::DumpJson(payload));
    return signedPart + "." + codec::Base64::EncodeUrl(codec::Hmac::Sha256(key, signedPart));
}

CloudOutcome<AccessClaims> AccessToken::Verify(std::string_view token, std::string_view key, int64_t nowSeconds) {
    using Out = CloudOutcome<AccessClaims>;
    auto parts = Split(token);
    if (!parts) return Out::Fail(CloudErrorCode::kInvalidAccessToken, "access token is not a signed token");
    auto header = DecodeObject(parts->header);
    // Only our own algorithm: a token must never choose how it is checked ("none").
    const nlohmann::json* alg = nullptr;
    // A header that could not be decoded leaves alg null and fails in the same way as an unknown
    // algorithm.
    if (header) {
        auto it = header->find("alg");
        if (it != header->end()) alg = &*it;
    }
    if (!alg || !alg->is_string() || alg->get<std::string>() != "HS256")
        return Out::Fail(CloudErrorCode::kInvalidAccessToken, "access token has an unknown algorithm");
    // The signature's text is compared, not its decoded bytes: padding or spare
    // bits would otherwise let one signature be written many ways.
    const std::string signedPart(token.substr(0, parts->header.size() + 1 + parts->payload.size()));
    const std::string expected = codec::Base64::EncodeUrl(codec::Hmac::Sha256(key, signedPart));
    if (!codec::Hmac::ConstantTimeEquals(parts->signature, expected))
        return Out::Fail(CloudErrorCode::kInvalidAccessToken, "access token signature does not match");
    // The payload is decoded after the signature has matched, so the claims come from text that
    // was signed with the key.
    auto payload = DecodeObject(parts->payload);
    auto claims = payload ? ClaimsOf(*payload) : std::nullopt;
    if (!claims) return Out::Fail(CloudErrorCode::kInvalidAccessToken, "access token lacks its claims");
    // The expiry second itself is too late: with an exp of 1000, 999 passes and 1000 fails.
    if (nowSeconds >= claims->expiresAt) return Out::Fail(CloudErrorCode::kAccessTokenExpired, "access token expired");
    return *claims;
}

std::optional<AccessClaims> AccessToken::ReadUnverified(std::string_view token) {
    auto parts = Split(token);
    if (!parts) return std::nullopt;
    auto payload = DecodeObject(parts->payload);
    return payload ? ClaimsOf(*payload) : std::nullopt;
}

} // namespace platform::cloud
