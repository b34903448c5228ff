/*
 * Turns the script's reply text into a ResolveResult, looking each field up by its JSON name and
 * checking its type, so an odd field costs that field alone and not the whole answer.
 */
#include "cloud/identity/ResolveResult.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Orchardy::Scripts::Core::Identity {

namespace {

template <typename T>
T Field(const nlohmann::json& answer, const char* name, T fallback) {
    const auto it = answer.find(name);
    if (it == answer.end()) return fallback;
    // The type is checked first because a get on a mismatched one throws. No conversion is tried:
    // a scriptVersion of "3" or 3.0 reads as 0, and a linked of 1 reads as false.
    if constexpr (std::is_same_v<T, bool>) return it->is_boolean() ? it->get<bool>() : fallback;
    else if constexpr (std::is_same_v<T, int>) return it->is_number_integer() ? it->get<int>() : fallback;
    else return it->is_string() ? it->get<std::string>() : fallback;
}

} // namespace

ResolveResult ResolveResult::Parse(const std::string& json) {
    const nlohmann::json answer = platform::json::ParseJsonOrDiscarded(json);
    if (!answer.is_object()) throw std::runtime_error("resolveDevice answer is no JSON object");
    ResolveResult result;
    result.scriptVersion = Field(answer, "scriptVersion", 0);
    result.environment = Field(answer, "environment", std::string());
    result.linked = Field(answer, "linked", false);
    result.playerId = Field(answer, "playerId", std::string());
    result.idToken = Field(answer, "idToken", std::string());
    result.sessionToken = Field(answer, "sessionToken", std::string());
    return result;
}

} // namespace Orchardy::Scripts::Core::Identity
