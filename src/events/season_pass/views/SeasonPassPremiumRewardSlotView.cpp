/*
 * Draws the premium reward slot's lock, its frame and its breathing glow on top of the free slot's
 * behaviour. UpdateTrackState settles the lock on the first update that has a service, and later
 * updates only redraw the background. From then on the lock opens only through PlayUnlock, which
 * also brings back the claim button. The frame follows the pass state, while the glow runs as one
 * endless tween that is replaced only when its look changes or it has stopped.
 */
#include "events/season_pass/views/SeasonPassPremiumRewardSlotView.h"

#include "events/season_pass/views/SeasonPassLockSupport.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tween.h"

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;

// The alpha of each glow colour is the peak of the breath; glowBreathMinAlpha is a fraction of
// that peak.
SeasonPassPremiumRewardSlotView::SeasonPassPremiumRewardSlotView(platform::scene::ComponentSettings& settings)
    : SeasonPassFreeRewardSlotView(settings), _lockPath(settings.GetString("lock", "")),
      _backgroundPath(settings.GetString("background", "")), _backgroundGlowPath(settings.GetString("backgroundGlow", "")),
      _goldenSettings{settings.GetColor("goldenGlowColor", platform::Color{1.0f, 0.835f, 0.31f, 0.85f}),
                      settings.GetString("goldenSprite", "")},
      _prismaSettings{settings.GetColor("prismaGlowColor", platform::Color{0.79f, 0.65f, 1.0f, 0.85f}),
                      settings.GetString("prismaSprite", "")},
      _glowBreathMinAlpha(settings.GetFloat("glowBreathMinAlpha", 0.4f)),
      _glowBreathDuration(settings.GetFloat("glowBreathDuration", 1.2f)),
      _glowBreathHold(settings.GetFloat("glowBreathHold", 0.4f)) {}

void SeasonPassPremiumRewardSlotView::Awake() {
    SeasonPassFreeRewardSlotView::Awake();
    if (!_lockPath.empty()) _lock = node().Find(_lockPath);
    _background = _backgroundPath.empty() ? node().GetComponent<platform::ui::Image>()
                                          : platform::scene::FindComponentAt<platform::ui::Image>(node(), _backgroundPath);
    _backgroundGlow = platform::scene::FindComponentAt<platform::ui::Image>(node(), _backgroundGlowPath);
}

void SeasonPassPremiumRewardSlotView::UpdateTrackState(bool isClaimed) {
    // Tries the lookup again if the lock was not found before.
    if (!_lock && !_lockPath.empty()) _lock = node().Find(_lockPath);
    // Returning before the decision leaves it open for a later update, and CanShowClaimButton
    // stays false until then.
    if (!service()) return;
    if (!_isLockDecided) {
        _isLockDecided = true;
        // A pass still to be paid out keeps its locks until the payout opens them.
        _isLocked = !isClaimed && (!service()->IsTrackUnlocked(ESeasonPassTrack::Premium) || service()->isStatePayoutPending());
        if (_lock) _lock->SetActive(_isLocked);
    }
    UpdateBackground(isClaimed);
}

void SeasonPassPremiumRewardSlotView::UpdateBackground(bool isClaimed) {
    // Both sprites must be set; with either missing, the background and the glow are left
    // untouched.
    if (!_background || _goldenSettings.sprite.empty() || _prismaSettings.sprite.empty()) return;
    const bool prisma = service()->stateRx().Value() == ESeasonPassState::Deluxe;
    const FrameSettings& look = prisma ? _prismaSettings : _goldenSettings;
    if (const auto* ui = platform::ui::UiSystem::Of(node()); ui && ui->sprites())
        if (const auto* sprite = ui->sprites()->FindSprite(look.sprite)) _background->setSprite(sprite);
    if (!_backgroundGlow) return;
    _backgroundGlow->node().SetActive(!isClaimed);
    // -1 stands for no glow, 0 for golden and 1 for prisma.
    const int wanted = isClaimed ? -1 : (prisma ? 1 : 0);
    // Repeated updates with the same look leave the running breath alone, so it does not jump back
    // to its start. Going from golden to prisma changes 0 to 1 and restarts it in the new colour.
    if (wanted == _breathingLook && (isClaimed || _glowBreath.IsActive())) return;
    // The old loop has to stop first, or two would drive the same alpha.
    _glowBreath.Kill();
    _breathingLook = wanted;
    if (!isClaimed) BreatheGlow(look.glowColor);
}

void SeasonPassPremiumRewardSlotView::BreatheGlow(platform::Color glowColor) {
    platform::ui::Image* glow = _backgroundGlow.get();
    if (!glow) return;
    const float full = glowColor.a;
    // With the defaults the golden glow moves between 0.85 * 0.4 = 0.34 and 0.85.
    const float low = full * _glowBreathMinAlpha;
    glowColor.a = low;
    glow->setColor(glowColor);
    tw::Sequence breath = tw::Sequence::Create();
    breath.Append(tw::DOFade(glow, full, _glowBreathDuration).SetEase(tw::Ease::InOutSine));
    breath.AppendInterval(_glowBreathHold);
    breath.Append(tw::DOFade(glow, low, _glowBreathDuration).SetEase(tw::Ease::InOutSine));
    // Loops without end. Each 2.8-second round (1.2 up, 0.4 held, 1.2 down) finishes at the low
    // alpha it began with, so the repeat shows no jump.
    breath.SetLoops(-1);
    breath.SetLink(&node());
    _glowBreath = breath;
}

// Does nothing for an open slot or while the premium track is not owned, so it can be called
// repeatedly.
void SeasonPassPremiumRewardSlotView::PlayUnlock() {
    if (!_isLocked || !service() || !service()->IsTrackUnlocked(ESeasonPassTrack::Premium)) return;
    // Cleared before RefreshClaimButton, because CanShowClaimButton reads it.
    _isLocked = false;
    OpenLock(_lock.get());
    RefreshClaimButton();
}

} // namespace Orchardy::Scripts::Events::SeasonPass
