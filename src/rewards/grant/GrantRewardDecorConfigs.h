#pragma once
#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>

namespace Orchardy::Scripts::Rewards {

// The icon and title the grant-reward window shows above its summary, chosen
// by the feature that pays. Written in the window's template as
// {"<source id>": {"icon": "<sprite name>", "title": "..."}}; the icon may be
// left out.
class GrantRewardDecorConfigs {
public:
    struct DecorConfig {
        // A sprite name looked up in the interface's sprites; empty: no icon.
        std::string icon;
        std::string title;
    };

    GrantRewardDecorConfigs() = default;
    // Entries that are not objects, or whose icon or title is not text, are
    // left out and named in `problems` (one line each).
    static GrantRewardDecorConfigs FromJson(const nlohmann::json& json, std::string* problems = nullptr);

    // Null when the source has no entry.
    const DecorConfig* Find(const std::string& sourceId) const;

    std::map<std::string, DecorConfig> decorConfigs;
};

} // namespace Orchardy::Scripts::Rewards
