#pragma once
#include "rewards/presentation/ContainerArtSpriteSource.h"
#include "rewards/presentation/RewardPresenterConfig.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

class IRewardWindowOpener;

// The presentation entries by reward key (id or type, optionally followed by
// "_" and a feature context), the fallback entry and the fallback window.
class RewardsPresentationConfig {
public:
    using Entries = std::map<std::string, std::shared_ptr<RewardPresenterConfig>, std::less<>>;

    const Entries& entries() const { return _entries; }
    void SetEntry(std::string key, std::shared_ptr<RewardPresenterConfig> entry);
    const std::shared_ptr<RewardPresenterConfig>& fallbackConfig() const { return _fallbackConfig; }
    void SetFallbackConfig(std::shared_ptr<RewardPresenterConfig> entry) { _fallbackConfig = std::move(entry); }
    const std::shared_ptr<IRewardWindowOpener>& fallbackRewardWindow() const { return _fallbackRewardWindow; }
    void SetFallbackRewardWindow(std::shared_ptr<IRewardWindowOpener> opener) { _fallbackRewardWindow = std::move(opener); }
    const std::string& rewardViewPrefab() const { return _rewardViewPrefab; }
    void SetRewardViewPrefab(std::string address) { _rewardViewPrefab = std::move(address); }
    // Template addresses of the info tooltips for entries without their own info view.
    const std::string& fallbackContainerTooltipViewPrefab() const { return _fallbackContainerTooltipViewPrefab; }
    void SetFallbackContainerTooltipViewPrefab(std::string address) {
        _fallbackContainerTooltipViewPrefab = std::move(address);
    }
    const std::string& fallbackDefaultTooltipViewPrefab() const { return _fallbackDefaultTooltipViewPrefab; }
    void SetFallbackDefaultTooltipViewPrefab(std::string address) {
        _fallbackDefaultTooltipViewPrefab = std::move(address);
    }

    // The chest and bundle art of containers, for the "containerArt" sprite source.
    const ContainerArt& containerArt() const { return _containerArt; }
    void SetContainerArt(ContainerArt art) { _containerArt = std::move(art); }

    // Reward types whose controller completes the promise as soon as the grant
    // is applied. Shown without a flight ("none"), any other type would wait
    // for a completion nobody brings.
    static bool CompletesAfterGrantApply(std::string_view rewardType);

    // Entries (and the fallback) shown as "none" for reward types whose
    // controller does not complete after apply; each is reported as an error
    // at load so the hang is caught before a player meets it.
    std::vector<std::string> FindNoneEntriesThatWait() const;
    void ReportNoneEntriesThatWait() const;

private:
    Entries _entries;
    std::shared_ptr<RewardPresenterConfig> _fallbackConfig;
    std::shared_ptr<IRewardWindowOpener> _fallbackRewardWindow;
    std::string _rewardViewPrefab;
    std::string _fallbackContainerTooltipViewPrefab;
    std::string _fallbackDefaultTooltipViewPrefab;
    ContainerArt _containerArt;
};

} // namespace Orchardy::Scripts::Rewards
