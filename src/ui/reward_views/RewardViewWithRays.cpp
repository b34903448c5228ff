/*
 * Stages the appearance of a reward that the base view has already filled in. Setup lets the base
 * choose sprites and flags, then hides the result; PlayStarBorn or ShowStar brings up the star and
 * its aura, and RevealItem grows the picture and hands over to OnRevealStarted for the rest. A
 * cancellation source and a set-up counter, both renewed by Setup, keep a birth still waiting from
 * an earlier reward away from the new one.
 */
#include "ui/reward_views/RewardViewWithRays.h"

#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace Orchardy::Scripts::Core {

namespace {

// An empty path gives null here and never falls back to the view's own node.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* found = path.empty() ? nullptr : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

} // namespace

RewardViewWithRays::RewardViewWithRays(platform::scene::ComponentSettings& settings)
    : RewardView(settings),
      _starRndPath(settings.GetString("starRenderer", "")),
      _auraVfxPath(settings.GetString("auraVfx", "")),
      _starBornPath(settings.GetString("starBorn", "")),
      _auraOfStarAlpha(settings.GetFloat("auraOfStarAlpha", 0.3f)) {}

void RewardViewWithRays::Awake() {
    RewardView::Awake();
    _starRnd = ComponentAt<platform::ui::Image>(node(), _starRndPath);
    _auraVfx = ComponentAt<platform::ui::Image>(node(), _auraVfxPath);
    _starBorn = ComponentAt<platform::particles::ParticleSystem>(node(), _starBornPath);
    if (!_starRnd) platform::Log::Error("[RewardViewWithRays] {}: no star image at \"{}\"", node().path(), _starRndPath);
    if (!_auraVfx) platform::Log::Error("[RewardViewWithRays] {}: no aura image at \"{}\"", node().path(), _auraVfxPath);
    if (!_starBorn)
        platform::Log::Error("[RewardViewWithRays] {}: no star-birth particles at \"{}\"", node().path(), _starBornPath);
}

void RewardViewWithRays::OnDestroy() {
    // Ends the wait of a running birth before the base class is torn down.
    _cts.Cancel();
    RewardView::OnDestroy();
}

void RewardViewWithRays::Setup(const Rewards::PendingRewardData& reward) {
    // The base goes first because it makes the amount and the tier mark visible by its flags;
    // hiding them before this call would be undone.
    RewardView::Setup(reward);
    _cts.Cancel();
    // A cancelled source stays cancelled, so the next birth needs a fresh one. The counter then
    // tells a birth that resumes later that its reward has been replaced.
    _cts = task::CancellationTokenSource();
    ++_setupGeneration;
    if (platform::particles::ParticleSystem* particles = _starBorn.get()) {
        particles->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
        particles->node().SetActive(false);
    }
    // Hides by node rather than by the image's enabled state, which SetSprite uses to mark a
    // missing sprite. A later reveal therefore does not bring back an image that has no picture.
    if (platform::ui::Image* sprite = rewardSprite()) sprite->node().SetActive(false);
    if (platform::ui::Image* maxTier = maxTierIcon()) maxTier->node().SetActive(false);
    if (platform::ui::Image* star = _starRnd.get()) star->setEnabled(false);
    if (amountObject()) SetAmountTextVisible(false);
}

void RewardViewWithRays::PlayStarBorn(const task::CancellationToken& token) {
    DebugExtension::ForgetWithReport(StarBorn(lifetimeToken(), token));
}

task::Task<void> RewardViewWithRays::StarBorn(task::Lifetime, task::CancellationToken token) {
    // Remembered before the wait, so it can be compared with the current number afterwards.
    const int generation = _setupGeneration;
    // Either the caller's token or the view's own source can end the wait.
    task::CancellationTokenSource linked = task::CancellationTokenSource::CreateLinkedTokenSource(token, _cts.Token());
    float cycle = 0;
    if (platform::particles::ParticleSystem* particles = _starBorn.get()) {
        SetStarBornAlpha(1);
        particles->node().SetActive(true);
        particles->Play();
        cycle = particles->main.duration;
    }
    SetAuraAlpha(_auraOfStarAlpha);
    SetAuraActive(true);
    // Cut short or not, the birth ends with the star, unless a new set-up
    // hid the view again meanwhile.
    try {
        // The duration is in seconds and the delay in milliseconds, so 1.5 becomes 1500. Without
        // particles the cycle stays 0 and the star follows without a birth.
        auto birth = task::Delay(static_cast<int>(std::lround(cycle * 1000)), linked.Token());
        co_await birth;
    } catch (const task::OperationCanceledException&) {
    }
    if (generation != _setupGeneration) co_return;
    if (platform::particles::ParticleSystem* particles = _starBorn.get()) particles->node().SetActive(false);
    ShowStar();
}

void RewardViewWithRays::ShowStar() {
    if (platform::ui::Image* star = _starRnd.get()) star->setEnabled(true);
    SetAuraAlpha(_auraOfStarAlpha);
    SetAuraActive(true);
}

void RewardViewWithRays::SetAuraActive(bool on) {
    if (platform::ui::Image* aura = _auraVfx.get()) aura->setEnabled(on);
}

platform::tween::Tween RewardViewWithRays::RevealItem(float duration, float delay, platform::tween::Ease ease,
                                                     float overshoot) {
    platform::ui::Image* sprite = rewardSprite();
    if (!sprite) return {};
    platform::scene::Node& picture = sprite->node();
    // Read before the scale is set to zero, or the picture would grow towards nothing. Setup
    // leaves the right scale here, so a reveal belongs after it.
    const platform::Vector3 target = isExtendContentSize() ? ContentDerivedScale() : picture.localScale();
    // Zeroed before the node is activated, so the full-size picture does not show during the
    // delay.
    picture.setLocalScale({0, 0, 0});
    picture.SetActive(true);
    // The tween is linked to the view's node because its start callback captures this view.
    return platform::tween::DOScale(&picture, target, duration)
        .SetDelay(delay)
        .SetEase(ease, overshoot)
        .SetLink(&node())
        .OnStart([this] { OnRevealStarted(); });
}

platform::tween::Tween RewardViewWithRays::RevealItemImmediately() {
    return RevealItem(0, 0, platform::tween::Ease::Linear, 0);
}

void RewardViewWithRays::OnRevealStarted() {
    if (platform::ui::Image* star = _starRnd.get()) star->setEnabled(false);
    if (platform::ui::Image* maxTier = maxTierIcon()) maxTier->node().SetActive(isShowMaxLvlIndicator());
    if (amountObject()) SetAmountTextVisible(isShowRewardAmount());
    if (platform::particles::ParticleSystem* particles = _starBorn.get()) {
        // Replays the birth's particle system with a transparent start colour. StarBorn sets the
        // alpha back to 1 before its own play.
        SetStarBornAlpha(0);
        particles->node().SetActive(true);
        particles->Play();
    }
    // Only raises the alpha; whether the aura is drawn at all still depends on ShowStar, StarBorn
    // or SetAuraActive having enabled it.
    SetAuraAlpha(1);
}

void RewardViewWithRays::SetAuraAlpha(float alpha) {
    platform::ui::Image* aura = _auraVfx.get();
    if (!aura) return;
    platform::Color color = aura->color();
    color.a = alpha;
    aura->setColor(color);
}

void RewardViewWithRays::SetStarBornAlpha(float alpha) {
    platform::particles::ParticleSystem* particles = _starBorn.get();
    if (!particles) return;
    // Both ends of the start colour range get the same alpha, so a colour picked between them has
    // it too, and the tint is kept.
    particles->main.startColor.min.a = alpha;
    particles->main.startColor.max.a = alpha;
}

} // namespace Orchardy::Scripts::Core
