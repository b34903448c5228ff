/*
 * Drives a reward cell through three stages: set-up hides it, RevealItem grows the view in, and
 * PlayStarBorn or ShowStar brings out the star. The star, aura and burst are optional parts found
 * by path at each use, so a missing one is skipped. Star births run on their own and share the
 * holder's cancellation source, which a new set-up replaces and destruction cancels. Set-up has to
 * come before a reveal, because it clears what the last reward left behind.
 */
#include "rewards/presentation/OnGrantRewardViewHolder.h"

#include "rewards/presentation/RewardView.h"

#include "core/reporting/DebugExtension.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Rewards {

OnGrantRewardViewHolder::OnGrantRewardViewHolder(platform::scene::ComponentSettings& settings)
    : RewardViewHolder(settings),
      _starRndPath(settings.GetString("starRnd", "")),
      _auraVfxPath(settings.GetString("auraVfx", "")),
      _starBornPath(settings.GetString("starBorn", "")),
      _auraOfStarAlpha(settings.GetFloat("auraOfStarAlpha", 0.3f)) {}

// Null for an empty path, an unknown node or a node without an image; callers check for it.
platform::ui::Image* OnGrantRewardViewHolder::Part(const std::string& path) {
    auto* n = path.empty() ? nullptr : node().Find(path);
    return n ? n->GetComponent<platform::ui::Image>() : nullptr;
}

platform::scene::Node* OnGrantRewardViewHolder::StarBorn() {
    return _starBornPath.empty() ? nullptr : node().Find(_starBornPath);
}

platform::particles::ParticleSystem* OnGrantRewardViewHolder::StarBornSystem() {
    auto* burst = StarBorn();
    return burst ? burst->GetComponent<platform::particles::ParticleSystem>() : nullptr;
}

// The base set-up runs first because it activates the default view; hiding the view before it
// would be undone.
void OnGrantRewardViewHolder::Setup(const RewardData& reward) {
    RewardViewHolder::Setup(reward);
    // The old source is moved aside so that births started from now on link to the fresh one and
    // are not hit by the cancel at the end.
    task::CancellationTokenSource previous = std::move(_cts);
    _cts = task::CancellationTokenSource();
    // Clearing as well as stopping removes particles still alive from the previous reward.
    if (auto* system = StarBornSystem()) system->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
    // The cell shows nothing until it is revealed.
    if (auto* view = defaultRewardView()) view->node().SetActive(false);
    if (auto* star = Part(_starRndPath)) star->setEnabled(false);
    if (auto* burst = StarBorn()) burst->SetActive(false);
    // A star birth of the last set-up ends as it would have, star shown, so
    // it is cut short only once this set-up has hidden the rest.
    previous.Cancel();
}

// Returns an empty tween when there is no default view. Otherwise the view is zeroed at once, even
// if a delay follows, so nothing flashes up before the growth starts.
platform::tween::Tween OnGrantRewardViewHolder::RevealItem(float duration, float delay, platform::tween::Ease ease,
                                                           float overshoot) {
    auto* view = defaultRewardView();
    if (!view) return {};
    auto& target = view->node();
    // Read before the zeroing below, as it is the size to grow back to: a view at 1.2 goes from 0
    // to 1.2. Call this with the view at its full scale.
    const auto scale = target.localScale();
    target.setLocalScale({0.f, 0.f, 0.f});
    target.SetActive(true);
    auto* star = Part(_starRndPath);
    auto* aura = Part(_auraVfxPath);
    auto* burst = StarBorn();
    auto* system = StarBornSystem();
    return platform::tween::DOScale(&target, scale, duration)
        .SetDelay(delay)
        .SetEase(ease, overshoot)
        .SetLink(&node())
        .OnStart([star, aura, burst, system] {
            if (star) star->setEnabled(false);
            // Set before Play, so the run starts with transparent particles; RunStarBorn later
            // raises the alpha to 1.
            SetPsAlpha(system, 0.f);
            if (burst) burst->SetActive(true);
            if (system) system->Play();
            SetImageAlpha(aura, 1.f);
        });
}

// Returns without waiting for the birth; its failures go to the error report.
void OnGrantRewardViewHolder::PlayStarBorn(task::CancellationToken ct) {
    auto birth = RunStarBorn(destroyCancellationToken(), std::move(ct));
    Core::DebugExtension::ForgetWithReport(std::move(birth));
}

task::Task<void> OnGrantRewardViewHolder::RunStarBorn(task::Lifetime, task::CancellationToken ct) {
    // Either the caller's token or the one of the current set-up ends the wait.
    auto linked = task::CancellationTokenSource::CreateLinkedTokenSource(ct, _cts.Token());
    auto* system = StarBornSystem();
    SetPsAlpha(system, 1.f);
    if (auto* burst = StarBorn()) burst->SetActive(true);
    if (system) system->Play();
    auto* aura = Part(_auraVfxPath);
    SetImageAlpha(aura, _auraOfStarAlpha);
    if (aura) aura->setEnabled(true);
    // One cycle in whole milliseconds: a duration of 1.5 gives 1500. Without a particle system the
    // wait is 0.
    const int milliseconds = system ? static_cast<int>(system->main.duration * 1000.f) : 0;
    try {
        auto wait = task::Delay(milliseconds, linked.Token());
        co_await wait;
    } catch (const task::OperationCanceledException&) {
        // A new set-up or the caller ended the birth early: the star still shows.
    }
    // Looked up again rather than kept across the wait. Both the full wait and a cancelled one
    // arrive here.
    if (auto* burst = StarBorn()) burst->SetActive(false);
    ShowStar();
}

void OnGrantRewardViewHolder::OnDestroy() {
    _cts.Cancel();
    RewardViewHolder::OnDestroy();
}

// Goes through RevealItem with zero times, so the star, burst and aura are prepared just as in an
// animated reveal.
platform::tween::Tween OnGrantRewardViewHolder::RevealItemImmediately() {
    return RevealItem(0.f, 0.f, platform::tween::Ease::Linear, 0.f);
}

// Also the last step of a birth; called directly, it gives the same star and faint aura without
// the burst.
void OnGrantRewardViewHolder::ShowStar() {
    if (auto* star = Part(_starRndPath)) star->setEnabled(true);
    auto* aura = Part(_auraVfxPath);
    SetImageAlpha(aura, _auraOfStarAlpha);
    if (aura) aura->setEnabled(true);
}

void OnGrantRewardViewHolder::SetAuraActive(bool isOn) {
    if (auto* aura = Part(_auraVfxPath)) aura->setEnabled(isOn);
}

// Changes the alpha alone and keeps the image's tint; null is allowed.
void OnGrantRewardViewHolder::SetImageAlpha(platform::ui::Image* image, float alpha) {
    if (!image) return;
    auto color = image->color();
    color.a = alpha;
    image->setColor(color);
}

// Takes the upper start colour and writes it back as a constant, so a start colour given as a
// range becomes a single colour.
void OnGrantRewardViewHolder::SetPsAlpha(platform::particles::ParticleSystem* system, float alpha) {
    if (!system) return;
    platform::Color color = system->main.startColor.max;
    color.a = alpha;
    system->main.startColor = platform::particles::MinMaxColor::Constant(color);
}

} // namespace Orchardy::Scripts::Rewards
