#pragma once
#include "merge_screen/tools/IPotView.h"

#include "platform/scene/Component.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <string>
#include <string_view>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::skeleton {
class ISkeletonAnimation;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// The pot's names for its skeletons' animations.
struct EPotAnimations {
    static constexpr const char* LOCKED = "closed";
    static constexpr const char* UNLOCK = "appear";
    static constexpr const char* ADD_INGREDIENT = "add";
    static constexpr const char* COOKING_IDLE = "idle_cooking";
    static constexpr const char* COOKING_FINISH = "finish_cooking";
    static constexpr const char* IDLE_EMPTY = "idle_empty";
    static constexpr const char* IDLE_FULL = "idle_full";
    static constexpr const char* IDLE_INACTIVE = "idle_inactive";
};
struct EFoamAnimations {
    static constexpr const char* Start = "start_cooking";
    static constexpr const char* Idle = "idle_cooking";
    static constexpr const char* Finish = "finish_cooking";
};

// Drives one pot's three skeletons (pot, foam, roaster) and its splash and
// fire. The pot's skin is a skin of the pot skeleton, named as the pot skin's
// `skin`; the skeleton's own skin is the original one.
//
// Template settings: "potSkeletonAnimation", "foamSkeletonAnimation",
// "roasterSkeletonAnimation", "splashVfx", "fireVfx" (child paths),
// "splashPsDurationVfx", "firePsDurationVfx" (seconds).
class PotAnimationController final : public platform::scene::Component, public IPotAnimationController {
public:
    explicit PotAnimationController(platform::scene::ComponentSettings& settings);
    ~PotAnimationController() override;

    void PlayAnimation(std::string_view animationName, bool isLoop);
    // Ends when the pot skeleton's animation completes, or at once without one.
    task::Task<void> PlayAnimationAsync(std::string_view animationName, bool isLoop);
    // Empty or unknown: the pot skeleton's own skin.
    void SetSkin(const std::string& skin);
    const std::string& overrideSkin() const { return _overrideSkin; }
    const std::string& originalSkin() const { return _originalSkin; }

    task::Task<void> PlayFireVfx() override;
    task::Task<void> PlaySplashVfx() override;
    task::Task<void> PlaySplashAndFireVfx();
    void StopSplashVfx() override;
    void StopFireVfx() override;
    void StopAndCleanSplashAndFireVfx();
    void BlockFoamFromAppear();
    void UnblockFoamAppear();

    // The pot skeleton's current animation on its base track; empty for none.
    std::string currentPotAnimation() const;
    bool isFoamShown() const;
    platform::skeleton::ISkeletonAnimation* potSkeleton() const { return _potSkeletonAnimation; }
    platform::particles::ParticleSystem* fireVfx() const { return _fireVfx; }
    platform::particles::ParticleSystem* splashVfx() const { return _splashVfx; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetupFoam(std::string_view name);
    void Play(platform::skeleton::ISkeletonAnimation* skeleton, std::string_view name, bool isLoop);
    task::Task<void> PlayVfx(platform::particles::ParticleSystem* vfx, float seconds);
    static void StopVfx(platform::particles::ParticleSystem* vfx);

    std::string _potPath, _foamPath, _roasterPath, _splashPath, _firePath;
    platform::skeleton::ISkeletonAnimation* _potSkeletonAnimation = nullptr;
    platform::skeleton::ISkeletonAnimation* _foamSkeletonAnimation = nullptr;
    platform::skeleton::ISkeletonAnimation* _roasterSkeletonAnimation = nullptr;
    platform::particles::ParticleSystem* _splashVfx = nullptr;
    float _splashPsDurationVfx;
    platform::particles::ParticleSystem* _fireVfx = nullptr;
    float _firePsDurationVfx;
    std::string _originalSkin;
    std::string _overrideSkin;
    bool _isFoamBlocked = false;
    task::CancellationTokenSource _cts;
    task::CancellationTokenSource _life;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
