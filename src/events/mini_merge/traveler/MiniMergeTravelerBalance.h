#pragma once
#include "events/calendar_run/CalendarEventBalance.h"
#include "events/mini_merge/tables/MiniMergeTravelerConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

struct MiniMergeTravelerConfigBalanceData {
    std::string configId;
    std::string skinConfigAddress;
    std::string sceneName;
    int itemsInitAmount = 0;
    // A null tier of the JSON stays as none, so it can be reported.
    std::vector<std::optional<MiniMergeTravelerPriceTier>> priceTiers;
};

struct MiniMergeTravelerBalanceData {
    // A null entry of the JSON stays as none, so it can be reported.
    std::vector<std::optional<MiniMergeTravelerConfigBalanceData>> configs;
};

// The remote balance "mini_merge_traveler_balance": per event config the
// board's skin and scene, the starting items and the order price tiers.
// Read once per app run, after remote configuration loaded.
class MiniMergeTravelerBalance final
    : public Events::CalendarEventBalance<MiniMergeTravelerBalance, MiniMergeTravelerBalanceData> {
public:
    static constexpr const char* REMOTE_KEY = "mini_merge_traveler_balance";
    static constexpr const char* FEATURE = "Mini-Merge Traveler";

    explicit MiniMergeTravelerBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig);

    const MiniMergeTravelerConfigBalanceData* Find(const std::string& configId);
    static std::vector<std::string> Problems(const MiniMergeTravelerBalanceData* data);
    // None when the text is no JSON object.
    static std::optional<MiniMergeTravelerBalanceData> Parse(const std::string& text);
    // The remote text through Parse; none without one.
    static std::optional<MiniMergeTravelerBalanceData> Fetch(const Core::IRemoteConfigService& remoteConfig);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
