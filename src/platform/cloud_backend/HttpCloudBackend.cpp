#include "platform/cloud_backend/HttpCloudBackend.h"

#include <string>

namespace platform::cloud {

bool HttpCloudBackend::IsSafeEndpoint(std::string_view endpoint) {
    auto startsWith = [&](std::string_view prefix) { return endpoint.substr(0, prefix.size()) == prefix; };
    if (startsWith("https://")) return endpoint.size() > 8;
    if (!startsWith("http://")) return false;
    std::string_view rest = endpoint.substr(7);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    if (host.find('@') != std::string_view::npos) return false;
    if (host.substr(0, 1) == "[") {
        auto close = host.find(']');
        return close != std::string_view::npos && host.substr(0, close + 1) == "[::1]";
    }
    host = host.substr(0, host.find(':'));
    return host == "127.0.0.1" || host == "localhost";
}

} // namespace platform::cloud
