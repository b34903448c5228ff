/*
 * Spells request methods as HTTP writes them and cuts URLs down to what a log may show.
 */
#include "platform/net/HttpRequest.h"

namespace platform::net {

std::string_view ToString(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Put: return "PUT";
    case HttpMethod::Delete: return "DELETE";
    case HttpMethod::Head: return "HEAD";
    case HttpMethod::Patch: return "PATCH";
    }
    return "GET";
}

std::string UrlForLog(std::string_view url) {
    // Query strings and user info carry tokens often enough that logs never get them.
    std::string_view kept = url.substr(0, url.find_first_of("?#"));
    auto scheme = kept.find("://");
    if (scheme == std::string_view::npos) return std::string(kept);
    auto authorityStart = scheme + 3;
    auto authorityEnd = kept.find('/', authorityStart);
    // Looking only before the path's first slash keeps an @ in the path from passing for user
    // info; the last @ counts, as a password may hold one.
    auto at = kept.substr(0, authorityEnd).rfind('@');
    if (at == std::string_view::npos || at < authorityStart) return std::string(kept);
    return std::string(kept.substr(0, authorityStart)) + std::string(kept.substr(at + 1));
}

} // namespace platform::net
