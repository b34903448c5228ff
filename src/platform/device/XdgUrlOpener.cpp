/*
 * Checks a link's scheme, records it and, when a desktop may be used, starts xdg-open with it. A
 * refused link or a NoBrowser fault leaves opened_ untouched, while a link whose launch fails
 * stays recorded.
 */
#include "platform/core/Log.h"
#include "platform/device/ProcessLauncher.h"
#include "platform/device/UrlOpener.h"

#include <cctype>

namespace platform::device {

std::string_view ToString(UrlFault fault) { return fault == UrlFault::NoBrowser ? "NoBrowser" : "None"; }

bool XdgUrlOpener::IsAllowedUrl(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto startsWith = [&](std::string_view prefix) { return lower.rfind(prefix, 0) == 0 && url.size() > prefix.size(); };
    return startsWith("https://") || startsWith("http://") || startsWith("mailto:");
}

bool XdgUrlOpener::OpenUrl(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Log::Warning("[Url] refused a link that is not http, https or mailto");
        return false;
    }
    if (fault_ == UrlFault::NoBrowser) {
        Log::Warning("[Url] no browser to open {}", url);
        return false;
    }
    opened_.push_back(url);
    // Being recorded counts as success here, so callers get true without a browser.
    if (!handOver_ || !launcher_.CanLaunch("xdg-open")) {
        Log::Info("[Url] open {} (recorded, no desktop)", url);
        return true;
    }
    std::string error;
    if (launcher_.Launch({"xdg-open", url}, &error)) return true;
    Log::Warning("[Url] cannot open {}: {}", url, error);
    return false;
}

} // namespace platform::device
