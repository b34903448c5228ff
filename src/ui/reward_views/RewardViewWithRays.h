#pragma once
#include "ui/reward_views/RewardView.h"

#include "platform/scene/Ref.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform::particles {
class ParticleSystem;
}

namespace Orchardy::Scripts::Core {

// The common reward view revealed in stages: hidden after set-up, then a
// star is born (particles, a faint aura) and stays, then the reward grows
// out of it with a burst and the full aura.
//
// Template settings beyond the reward view's (paths below the node):
// "starRenderer" (an image switched by enabling), "auraVfx" (an image),
// "starBorn" (a particle system, drawn by a particle graphic beside it),
// "auraOfStarAlpha" (0.3).
class RewardViewWithRays : public RewardView {
public:
    explicit RewardViewWithRays(platform::scene::ComponentSettings& settings);

    // Hides the reward until revealed and cancels a running star birth.
    void Setup(const Rewards::PendingRewardData& reward) override;
    // Plays the star birth for the particles' cycle, then shows the star;
    // cancelled by `token`, by a new set-up or by the view's end, which shows
    // the star at once.
    void PlayStarBorn(const task::CancellationToken& token = task::CancellationToken::None());
    void ShowStar();
    void SetAuraActive(bool on);
    // Grows the reward from nothing to its own scale; when the growth starts
    // the star gives way to a burst, the full aura, the amount and the tier mark.
    platform::tween::Tween RevealItem(float duration, float delay, platform::tween::Ease ease, float overshoot);
    platform::tween::Tween RevealItemImmediately();

    platform::ui::Image* starRenderer() const { return _starRnd.get(); }
    platform::ui::Image* auraVfx() const { return _auraVfx.get(); }
    platform::particles::ParticleSystem* starBorn() const { return _starBorn.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Owned by the view: the birth never finishes on a view that is gone.
    task::Task<void> StarBorn(task::Lifetime life, task::CancellationToken token);
    void SetAuraAlpha(float alpha);
    void SetStarBornAlpha(float alpha);
    void OnRevealStarted();

    std::string _starRndPath, _auraVfxPath, _starBornPath;
    float _auraOfStarAlpha = 0.3f;
    platform::scene::Ref<platform::ui::Image> _starRnd, _auraVfx;
    platform::scene::Ref<platform::particles::ParticleSystem> _starBorn;
    task::CancellationTokenSource _cts;
    int _setupGeneration = 0;
};

} // namespace Orchardy::Scripts::Core
