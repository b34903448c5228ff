/*
 * Drives one row of the season track from its config and the live level held by the service. Setup
 * finds the parts, remembers the template's reached look, fills both reward slots and ends in
 * UpdateState, which later calls use alone to repaint. Whether the row looks reached depends on
 * the service's level and on a reveal flag that can hold the row locked for a while. The medal
 * repaint is also where the change from locked to unlocked is noticed and sent to onUnlocked
 * subscribers.
 */
#include "events/season_pass/views/SeasonPassLevelView.h"

#include "platform/tween/Tweens.h"

#include "events/season_pass/views/SeasonPassPremiumRewardSlotView.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;

SeasonPassLevelView::SeasonPassLevelView(platform::scene::ComponentSettings& settings)
    : _levelTextPath(settings.GetString("levelText", "")),
      _levelImagePath(settings.GetString("levelImage", "")),
      _lockedLevelSprite(settings.GetString("lockedLevelSprite", "")),
      _freeSlotPath(settings.GetString("freeSlot", "")),
      _premiumSlotPath(settings.GetString("premiumSlot", "")),
      _segmentFillPath(settings.GetString("segmentFill", "")),
      _segmentRootPath(settings.GetString("segmentRoot", "")),
      _lockedLevelTextColor(settings.GetColor("lockedLevelTextColor", platform::Color{0.306f, 0.306f, 0.435f, 1})),
      _leadInSegmentHeightScale(settings.GetFloat("leadInSegmentHeightScale", 5)) {}

void SeasonPassLevelView::Awake() {
    InnerView::Awake();
    FindParts();
}

// Called from both Awake and Setup, so Setup works whichever of them comes first; the flag turns
// the later call into a no-op.
void SeasonPassLevelView::FindParts() {
    if (_partsFound) return;
    _partsFound = true;
    _levelText = FindComponentAt<platform::ui::Text>(node(), _levelTextPath);
    _levelImage = FindComponentAt<platform::ui::Image>(node(), _levelImagePath);
    _freeSlot = FindComponentAt<SeasonPassFreeRewardSlotView>(node(), _freeSlotPath);
    _premiumSlot = FindComponentAt<SeasonPassPremiumRewardSlotView>(node(), _premiumSlotPath);
    _segmentFill = FindComponentAt<platform::ui::Image>(node(), _segmentFillPath);
    _segmentRoot = _segmentRootPath.empty() ? nullptr : node().Find(_segmentRootPath);
}

void SeasonPassLevelView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>());
}

// The field is typed as the free slot view, but FindParts fills it only from a lookup of the
// premium type, which is what makes this downcast valid. A missing slot comes back as null.
SeasonPassPremiumRewardSlotView* SeasonPassLevelView::premiumSlot() const {
    return static_cast<SeasonPassPremiumRewardSlotView*>(_premiumSlot.get());
}

void SeasonPassLevelView::Setup(const SeasonPassLevelConfig& config) {
    InnerView::Setup(config);
    FindParts();
    _config = config;
    if (_levelText) _levelText->setText(std::to_string(config.level));
    // The template's own look is the reached one; taken once, before any locked paint.
    if (!_isLookCaptured) {
        // Setup may run again on a row already painted locked. Capturing a second time would then
        // store the locked sprite and colour as the reached look.
        _isLookCaptured = true;
        if (_levelImage && _levelImage->sprite()) _reachedSprite = *_levelImage->sprite();
        if (_levelText) _levelTextColor = _levelText->color();
    }
    if (_freeSlot) _freeSlot->Setup(SeasonPassRewardSlotViewData{config.level, config.freeRewards});
    if (_premiumSlot) _premiumSlot->Setup(SeasonPassRewardSlotViewData{config.level, config.premiumRewards});
    UpdateState();
}

// With neither slot present the stream never emits, so a subscriber needs no special case for an
// empty row.
rx::Observable<ISeasonPassClaimSource*> SeasonPassLevelView::onClaim() const {
    if (_freeSlot && _premiumSlot) return _freeSlot->onClaim().Merge(_premiumSlot->onClaim());
    if (_freeSlot) return _freeSlot->onClaim();
    if (_premiumSlot) return _premiumSlot->onClaim();
    return rx::Observable<ISeasonPassClaimSource*>::Never();
}

bool SeasonPassLevelView::hasUnclaimedReward() const {
    return _service && (_service->CanClaimReward(_config.level, ESeasonPassTrack::Free) ||
                        _service->CanClaimReward(_config.level, ESeasonPassTrack::Premium));
}

// The indicator is painted before the slots, so onUnlocked is raised while the slots still show
// their previous state.
void SeasonPassLevelView::UpdateState() {
    if (!_service) return;
    SetSegmentForLevel(_service->levelRx().Value());
    UpdateLevelIndicator();
    if (_freeSlot) _freeSlot->UpdateState();
    if (_premiumSlot) _premiumSlot->UpdateState();
}

void SeasonPassLevelView::UpdateLevelIndicator() {
    // With the service at level 4, the row for level 4 is unlocked and the row for level 5 is
    // locked. A row that is not revealed counts as locked at whatever level.
    const bool locked = !_isRevealed || !_service || _service->levelRx().Value() < _config.level;
    if (_levelImage) {
        const platform::render::Sprite* lockedSprite = nullptr;
        if (const auto* ui = platform::ui::UiSystem::Of(node()); ui && ui->sprites() && !_lockedLevelSprite.empty())
            lockedSprite = ui->sprites()->FindSprite(_lockedLevelSprite);
        if (locked && lockedSprite) _levelImage->setSprite(lockedSprite);
        else if (!locked && _reachedSprite) _levelImage->setSprite(&*_reachedSprite);
    }
    if (_levelText) _levelText->setColor(locked ? _lockedLevelTextColor : _levelTextColor);
    const bool wasUnlocked = _isUnlocked;
    // A row first painted locked at level 4 emits when a later repaint finds level 5 reached.
    // Hiding an unlocked row and revealing it again passes through the same change, so that emits
    // too.
    _isUnlocked = !locked;
    // The first paint only shows what is; reaching the level later is the event.
    if (_isIndicatorPainted && !wasUnlocked && _isUnlocked) _onUnlocked.OnNext(this);
    _isIndicatorPainted = true;
}

void SeasonPassLevelView::SetRevealed(bool isRevealed) {
    _isRevealed = isRevealed;
    if (_freeSlot) _freeSlot->SetRevealed(isRevealed);
    if (_premiumSlot) _premiumSlot->SetRevealed(isRevealed);
    UpdateLevelIndicator();
}

void SeasonPassLevelView::SetLeadInSegment() {
    // The height is multiplied in place, so a second pass would compound it: with the default
    // scale of 5, 25 times the template height.
    if (_isLeadInSegment) return;
    _isLeadInSegment = true;
    if (_segmentRoot)
        if (auto* rect = _segmentRoot->GetComponent<platform::ui::RectTransform>()) {
            const auto size = rect->sizeDelta();
            rect->setSizeDelta({size.x, size.y * _leadInSegmentHeightScale});
        }
    if (_segmentFill) _segmentFill->setFillAmount(1);
}

float SeasonPassLevelView::EvaluateSegmentFill(int reachedLevel) const {
    if (_isLeadInSegment) return 1;
    return reachedLevel >= _config.level ? 1.0f : 0.0f;
}

void SeasonPassLevelView::SetSegmentForLevel(int reachedLevel) {
    if (_isLeadInSegment || !_segmentFill) return;
    _segmentFill->setFillAmount(EvaluateSegmentFill(reachedLevel));
}

platform::ui::RectTransform* SeasonPassLevelView::levelIndicatorRect() const {
    return _levelImage ? _levelImage->node().GetComponent<platform::ui::RectTransform>() : nullptr;
}

// Starts from whatever fill the segment has at that moment. If the image is gone, the getter
// reports the end value 1 and the setter does nothing.
platform::tween::Tween SeasonPassLevelView::SegmentFillTween(float duration) {
    if (_isLeadInSegment || !_segmentFill) return {};
    return platform::tween::To<float>(
        this, [this] { return _segmentFill ? _segmentFill->fillAmount() : 1.0f; },
        [this](float fill) {
            if (_segmentFill) _segmentFill->setFillAmount(fill);
        },
        1.0f, duration);
}

void SeasonPassLevelView::PlayPremiumUnlock() {
    if (auto* premium = premiumSlot()) premium->PlayUnlock();
}

} // namespace Orchardy::Scripts::Events::SeasonPass
