#include "events/season_pass/views/SeasonPassPremiumRewardSlotView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tween.h"

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;

SeasonPassPremiumRewardSlotView::SeasonPassPremiumRewardSlotView(platform::scene::ComponentSettings& settings)
    : SeasonPassFreeRewardSlotView(settings), _lockPath(settings.GetString("lock", "")) {}

void SeasonPassPremiumRewardSlotView::Awake() {
    SeasonPassFreeRewardSlotView::Awake();
    if (!_lockPath.empty()) _lock = node().Find(_lockPath);
}

void SeasonPassPremiumRewardSlotView::UpdateTrackState(bool isClaimed) {
    (void)isClaimed;
    if (!_lock && !_lockPath.empty()) _lock = node().Find(_lockPath);
    if (_isLockDecided || !service()) return;
    _isLockDecided = true;
    // A pass still to be paid out keeps its locks until the payout opens them.
    _isLocked = !service()->IsTrackUnlocked(ESeasonPassTrack::Premium) || service()->isStatePayoutPending();
    if (_lock) _lock->SetActive(_isLocked);
}

void SeasonPassPremiumRewardSlotView::PlayUnlock() {
    if (!_isLocked || !service() || !service()->IsTrackUnlocked(ESeasonPassTrack::Premium)) return;
    _isLocked = false;
    if (_lock) {
        platform::scene::Ref<platform::scene::Node> lock(_lock.get());
        tw::DOScale(_lock.get(), 0.0f, 0.3f).SetEase(tw::Ease::InBack).SetLink(&node()).OnComplete([lock] {
            if (lock) lock->SetActive(false);
        });
    }
    RefreshClaimButton();
}

} // namespace Orchardy::Scripts::Events::SeasonPass
