#pragma once
#include "rewards/presentation/RewardViewHolder.h"

#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::particles { class ParticleSystem; }
namespace platform::ui { class Image; }

namespace Orchardy::Scripts::Rewards {

// A reward cell of the default reward window: hidden after set-up, grown in
// by RevealItem with the star effect bursting behind it. Extra settings:
// "starRnd", "auraVfx" (image paths), "starBorn" (path of the burst effect's
// node; a ParticleSystem on it is stopped, played and faded), "auraOfStarAlpha" (0.3).
class OnGrantRewardViewHolder : public RewardViewHolder {
public:
    explicit OnGrantRewardViewHolder(platform::scene::ComponentSettings& settings);

    void Setup(const RewardData& reward) override;

    platform::tween::Tween RevealItem(float duration, float delay, platform::tween::Ease ease, float overshoot);
    platform::tween::Tween RevealItemImmediately();
    // The star's birth: the burst at full opacity, the aura faint, then the
    // star once the burst's cycle has passed. Runs on its own; `ct` or the
    // next set-up cut it short, and the star still shows.
    void PlayStarBorn(task::CancellationToken ct);
    void ShowStar();
    void SetAuraActive(bool isOn);
    static void SetImageAlpha(platform::ui::Image* image, float alpha);
    static void SetPsAlpha(platform::particles::ParticleSystem* system, float alpha);

protected:
    void OnDestroy() override;

private:
    platform::ui::Image* Part(const std::string& path);
    platform::scene::Node* StarBorn();
    platform::particles::ParticleSystem* StarBornSystem();
    // Owned by the holder: a birth cut short by its destruction ends there.
    task::Task<void> RunStarBorn(task::Lifetime life, task::CancellationToken ct);

    std::string _starRndPath, _auraVfxPath, _starBornPath;
    float _auraOfStarAlpha;
    // Belongs to the current set-up; a new set-up cancels what the last one started.
    task::CancellationTokenSource _cts;
};

} // namespace Orchardy::Scripts::Rewards
