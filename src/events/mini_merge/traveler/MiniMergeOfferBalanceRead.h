#pragma once
#include "data/remote_config/IRemoteConfigService.h"
#include "core/reporting/DebugExtension.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// A traveler offer's balance as its remote value gives it. An absent or
// unreadable value means no offer, silently; a present one with a problem is
// reported with its first problem and gives no offer either.
template <class Data, class ParseFn, class ProblemsFn>
std::optional<Data> ReadOfferBalance(const Core::IRemoteConfigService& config, const std::string& key, std::string_view offer,
                                     ParseFn&& parse, ProblemsFn&& problems) {
    const std::optional<std::string> text = config.GetRemoteText(key);
    if (!text) return std::nullopt;
    std::optional<Data> data = parse(*text);
    if (!data) return std::nullopt;
    const std::vector<std::string> found = problems(&*data);
    if (!found.empty()) {
        Core::DebugExtension::ReportErrorAsException("RemoteConfig key '" + key + "' is broken: no " + std::string(offer) + ". " +
                                                     found.front());
        return std::nullopt;
    }
    return data;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
