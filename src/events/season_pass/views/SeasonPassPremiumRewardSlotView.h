#pragma once
#include "events/season_pass/views/SeasonPassFreeRewardSlotView.h"

namespace Orchardy::Scripts::Events::SeasonPass {

// The premium reward place of a level row. Its lock is decided when it is
// first drawn and opens only through PlayUnlock, so a pass bought with the
// window open opens the locks on screen instead of just dropping them.
//
// Template settings: those of the free slot, and "lock" (node path).
class SeasonPassPremiumRewardSlotView final : public SeasonPassFreeRewardSlotView {
public:
    explicit SeasonPassPremiumRewardSlotView(platform::scene::ComponentSettings& settings);

    ESeasonPassTrack track() const override { return ESeasonPassTrack::Premium; }
    bool CanShowClaimButton() override { return _isLockDecided && !_isLocked; }
    // Opens the lock once the premium track is owned; nothing otherwise.
    void PlayUnlock();
    bool isLocked() const { return _isLocked; }

protected:
    void Awake() override;
    void UpdateTrackState(bool isClaimed) override;

private:
    std::string _lockPath;
    platform::scene::Ref<platform::scene::Node> _lock;
    bool _isLockDecided = false;
    bool _isLocked = false;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
