/*
 * Draws one day's card as a sticker that peels off to show the reward. Setup fills the reward
 * slots and resets the card to its locked look; the owner then calls SetClaimed for a past day or
 * SetClaimable for today's. A click is only reported through onClaim, and PlayClaimAnimation,
 * called separately, peels the cover and ends in the look SetClaimed gives. Peel progress and
 * angle drive both the card's own materials and the flap's position, so they are changed through
 * their setters.
 */
#include "quests/login_rewards/views/LoginRewardsDayView.h"

#include "rewards/presentation/RewardViewHolder.h"

#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orchardy::Scripts::Quests {

namespace {

// Resolved once for all cards, so the peel does not look the names up on every step.
const uint16_t kProgressId = platform::render::MaterialProperty::Id("_Progress");
const uint16_t kAngleId = platform::render::MaterialProperty::Id("_Angle");

// Changes alpha alone and keeps the tint; a part the template leaves out is skipped.
void SetAlpha(platform::ui::Graphic* graphic, float alpha) {
    if (!graphic) return;
    platform::Color color = graphic->color();
    color.a = alpha;
    graphic->setColor(color);
}

void SetAlpha(platform::ui::CanvasGroup* group, float alpha) {
    if (group) group->alpha = alpha;
}

void SetShown(platform::ui::Graphic* graphic, bool shown) {
    if (graphic) graphic->node().SetActive(shown);
}

} // namespace

LoginRewardsDayView::LoginRewardsDayView(platform::scene::ComponentSettings& settings)
    : _claimButtonPath(settings.GetString("claimButton", "")),
      _lockedPath(settings.GetString("lockedGroup", "")),
      _rewardsPath(settings.GetString("rewardsGroup", "")),
      _checkmarkPath(settings.GetString("checkmark", "")),
      _coverPath(settings.GetString("cover", "")),
      _flapPath(settings.GetString("flap", "")),
      _dayTextPath(settings.GetString("dayText", "")),
      _animDuration(settings.GetFloat("animDuration", 0.5f)),
      _startAngle(settings.GetFloat("startAngle", 185.f)),
      _fadeDuration(settings.GetFloat("fadeDuration", 0.5f)),
      _fadeDelay(settings.GetFloat("fadeDelay", 0.25f)) {
    // An entry that is not a string becomes an empty path instead of being dropped, so the later
    // slots keep their index and still match their rewards.
    if (const nlohmann::json* raw = settings.GetRaw("rewardViews"); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) _rewardViewPaths.push_back(path.is_string() ? path.get<std::string>() : "");
}

LoginRewardsDayView::~LoginRewardsDayView() = default;

void LoginRewardsDayView::Awake() {
    InnerView::Awake();
    const platform::scene::Node& root = node();
    // Slots keep the order of the paths, and one whose node is not found stays in the list as
    // null.
    for (const std::string& path : _rewardViewPaths)
        _rewardViews.emplace_back(platform::scene::FindComponentAt<Rewards::RewardViewHolder>(root, path));
    _claimButton = _claimButtonPath.empty() ? node().GetComponent<platform::ui::Button>()
                                            : platform::scene::FindComponentAt<platform::ui::Button>(root, _claimButtonPath);
    _lockedCg = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(root, _lockedPath);
    _rewardsCg = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(root, _rewardsPath);
    _checkmark = platform::scene::FindComponentAt<platform::ui::Image>(root, _checkmarkPath);
    _cover = platform::scene::FindComponentAt<platform::ui::Image>(root, _coverPath);
    _flap = platform::scene::FindComponentAt<platform::ui::Image>(root, _flapPath);
    _dayText = platform::scene::FindComponentAt<platform::ui::Graphic>(root, _dayTextPath);
    // The peel materials come with the template; each card keeps its own copy.
    if (_cover && _cover->material()) _coverMaterial = _cover->material()->Clone();
    // On a shared material, peeling one card would move the peel on all the others.
    if (_flap && _flap->material()) _flapMaterial = _flap->material()->Clone();
}

void LoginRewardsDayView::OnDestroy() {
    // The breath loops without end, so it is stopped before the base class tears the view down.
    KillBreath();
    InnerView::OnDestroy();
}

void LoginRewardsDayView::Setup(const LoginRewardsDayData& data) {
    InnerView::Setup(data);
    // A new subject for each Setup: subscribers from an earlier day's data hear nothing from this
    // one, so onClaim must be subscribed to after Setup.
    _onClaim.emplace();
    // Rewards fill the slots by index and spare slots are hidden: two rewards in three slots hide
    // the third. Rewards beyond the last slot are not drawn.
    for (size_t i = 0; i < _rewardViews.size(); ++i) {
        Rewards::RewardViewHolder* slot = _rewardViews[i].get();
        if (!slot) continue;
        if (i < data.rewards.size()) slot->Setup(data.rewards[i]);
        else slot->Hide();
    }
    Reset();
}

// Before the first Setup there is no subject, and an empty observable is returned.
rx::Observable<rx::Unit> LoginRewardsDayView::onClaim() const {
    return _onClaim ? _onClaim->AsObservable() : rx::Observable<rx::Unit>{};
}

void LoginRewardsDayView::KillBreath() {
    if (_breathTween.IsActive()) _breathTween.Kill();
    _breathTween = {};
}

// Puts on the card's own peel materials, or takes them off with null so that the cover draws as a
// plain image.
void LoginRewardsDayView::SetStickerMaterials(bool on) {
    if (_cover) _cover->setMaterial(on ? _coverMaterial : nullptr);
    if (_flap) _flap->setMaterial(on ? _flapMaterial : nullptr);
}

// Undoes all that SetClaimed, SetClaimable and the claim animation change in the look, so a reused
// card starts locked. The breath is killed first, or it would go on changing the scale set at the
// end.
void LoginRewardsDayView::Reset() {
    KillBreath();
    SetAlpha(_lockedCg.get(), 1);
    SetAlpha(_rewardsCg.get(), 0);
    SetAlpha(_dayText.get(), 1);
    if (_claimButton) _claimButton->setInteractable(false);
    SetShown(_checkmark.get(), false);
    SetShown(_flap.get(), false);
    SetStickerMaterials(false);
    SetAlpha(_cover.get(), 1);
    SetAlpha(_flap.get(), 1);
    if (_cover) _cover->node().setLocalScale(platform::Vector3::One());
}

// Expects a card fresh from Reset: it neither hides the flap nor turns the button off itself.
void LoginRewardsDayView::SetClaimed() {
    SetAlpha(_lockedCg.get(), 0);
    SetAlpha(_rewardsCg.get(), 1);
    SetShown(_checkmark.get(), true);
    if (_checkmark) _checkmark->node().setLocalScale(platform::Vector3::One());
    // Nothing of the sticker is left on a claimed card.
    SetAlpha(_cover.get(), 0);
    SetAlpha(_dayText.get(), 0);
}

// Call it once after Setup, as each call adds a click subscription with its own flag.
void LoginRewardsDayView::SetClaimable() {
    if (_claimButton) {
        // The first click only: a card is claimed once.
        auto clicked = std::make_shared<bool>(false);
        _claimButton->OnClickAsObservable()
            .Subscribe([this, clicked](const rx::Unit&) {
                if (*clicked) return;
                *clicked = true;
                // Stops the breath before the claim is reported, so the cover is still when the
                // handler starts the animation.
                KillBreath();
                if (_onClaim) _onClaim->OnNext(rx::Unit{});
            })
            .AddTo(collector());
    }
    // The materials go on before the flap is shown, and progress and angle are set in between, so
    // the flap first appears at its starting place.
    SetStickerMaterials(true);
    SetPeelProgress(0);
    SetPeelAngle(_startAngle);
    SetAlpha(_cover.get(), 1);
    SetAlpha(_flap.get(), 1);
    SetShown(_flap.get(), true);
    // Enabled last, when the card is fully in its claimable look.
    if (_claimButton) _claimButton->setInteractable(true);
    KillBreath();
    if (_cover)
        _breathTween = platform::tween::DOScale(&_cover->node(), 1.025f, 0.9f)
                           .SetEase(platform::tween::Ease::InOutSine)
                           .SetLoops(-1, platform::tween::LoopType::Yoyo)
                           .SetLink(&node());
}

// Builds the claim sequence and returns it for the caller to wait on or extend. With the default
// settings the peel runs from 0 to 0.5 s, the reward fades in by 0.15 s, the day text goes from
// 0.125 to 0.225 s, and cover and flap fade from 0.25 to 0.75 s; then the checkmark pops in for
// 0.25 s, 1 s in all.
platform::tween::Sequence LoginRewardsDayView::PlayClaimAnimation() {
    KillBreath();
    // The breath may have stopped mid-swell, so the cover is put back to full size before it
    // peels.
    if (_cover) _cover->node().setLocalScale(platform::Vector3::One());
    if (_claimButton) _claimButton->setInteractable(false);
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    // Starts from the current progress and goes through the setter, so the materials and the flap
    // move together at each step.
    sequence.Append(platform::tween::To<float>(
        this, [this] { return _peelProgress; }, [this](float value) { SetPeelProgress(value); }, 1.f, _animDuration));
    if (_rewardsCg) sequence.Join(platform::tween::DOFade(_rewardsCg.get(), 1, 0.15f));
    if (_cover) sequence.Insert(_fadeDelay, platform::tween::DOFade(_cover.get(), 0, _fadeDuration));
    if (_flap) sequence.Insert(_fadeDelay, platform::tween::DOFade(_flap.get(), 0, _fadeDuration));
    if (_dayText) sequence.Insert(_fadeDelay / 2, platform::tween::DOFade(_dayText.get(), 0, 0.1f));
    // Appended after the fades, so the checkmark appears on a card already cleared. It starts at a
    // quarter size for the tween below to grow, and the locked group is hidden even where there is
    // no checkmark.
    sequence.AppendCallback([this] {
        SetAlpha(_lockedCg.get(), 0);
        if (!_checkmark) return;
        SetShown(_checkmark.get(), true);
        _checkmark->node().setLocalScale(platform::Vector3::One() * 0.25f);
    });
    if (_checkmark)
        sequence.Append(platform::tween::DOScale(&_checkmark->node(), 1.f, 0.25f).SetEase(platform::tween::Ease::OutBack));
    sequence.SetLink(&node());
    sequence.SetOwner(this);
    return sequence;
}

bool LoginRewardsDayView::isCheckmarkShown() const { return _checkmark && _checkmark->node().activeSelf(); }

// Stores the value even without materials, since the claim tween reads it back and PlaceFlap works
// from it.
void LoginRewardsDayView::SetPeelProgress(float value) {
    _peelProgress = value;
    if (_coverMaterial) _coverMaterial->SetFloat(kProgressId, value);
    if (_flapMaterial) _flapMaterial->SetFloat(kProgressId, value);
    PlaceFlap();
}

// In degrees, and handed to the materials as such; PlaceFlap converts it to radians for itself.
void LoginRewardsDayView::SetPeelAngle(float angle) {
    _peelAngle = angle;
    if (_coverMaterial) _coverMaterial->SetFloat(kAngleId, angle);
    if (_flapMaterial) _flapMaterial->SetFloat(kAngleId, angle);
    PlaceFlap();
}

// The flap rides the fold line: from one far corner of the cover at 0 to the other at 1.
void LoginRewardsDayView::PlaceFlap() {
    // Without both images and their rects there is nothing to place; the peel then shows in the
    // materials alone.
    if (!_flap || !_cover) return;
    auto* coverRect = _cover->node().GetComponent<platform::ui::RectTransform>();
    auto* flapRect = _flap->node().GetComponent<platform::ui::RectTransform>();
    if (!coverRect || !flapRect) return;
    const platform::Rect rect = coverRect->rect();
    const float radians = _peelAngle * std::numbers::pi_v<float> / 180.f;
    // Half of the flap's path, along the peel angle and scaled to the cover. At 185 degrees both
    // cosine and sine are negative, so the flap starts at positive x and y and travels towards
    // negative ones.
    const platform::Vector2 reach{rect.width * std::cos(radians) * _SQRT_2, rect.height * std::sin(radians) * _SQRT_2};
    // Keeps the flap between its two ends if the progress overshoots; the materials get the value
    // unclamped.
    const float p = std::clamp(_peelProgress, 0.f, 1.f);
    // Maps 0 to 1 onto -1 to 1: progress 0 gives -reach, 0.5 the anchor itself, and 1 gives
    // +reach.
    flapRect->setAnchoredPosition(reach * (2 * p - 1));
}

} // namespace Orchardy::Scripts::Quests
