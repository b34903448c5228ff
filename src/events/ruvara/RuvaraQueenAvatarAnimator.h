#pragma once
#include "merge_screen/views/IItemFlightPresenter.h"
#include "progress/avatars/AvatarAnimator.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}

namespace Orchardy::Scripts::Events::Ruvara {

class IRuvaraFlightFxPool;

// The queen's avatar on a chest order's card: wears the order's chest, opens
// it and throws its items in arcs onto their cells. While a chest opens it is
// the flight presenter of "ruvara_chest".
//
// Template settings: "chestSkins" ([{"chestConfigId", "skinName"}]),
// "chestOpenAnimationId", "chestShakeAnimationId", "chestAnchor" (child path),
// "sparkleBurst" (child path), "itemFlightTrail", "itemLandingFx" (effect
// template addresses) and the timings below by their names without the underscore.
class RuvaraQueenAvatarAnimator final : public Progress::AvatarAnimator, public MergeScreen::IItemFlightPresenter {
public:
    static constexpr const char* FLIGHT_FLAVOR = "ruvara_chest";
    static constexpr int SHAKE_TRACK = 1;

    struct ChestSkin {
        std::string chestConfigId;
        std::string skinName;
    };

    RuvaraQueenAvatarAnimator();
    explicit RuvaraQueenAvatarAnimator(platform::scene::ComponentSettings& settings);

    platform::scene::Node* chestAnchor() const;
    // The anchor's world position; the avatar's own without an anchor.
    platform::Vector3 chestAnchorPosition() const;
    void PrewarmFlightFx(std::shared_ptr<IRuvaraFlightFxPool> fxPool);
    void SetChestSkin(const std::string& chestConfigId);
    // Opens the chest and calls `onThrow` `throwCount` times on the throw beat; ends
    // one shake cycle after the last throw (at once below one throw).
    task::Task<void> PlayChestOpen(int throwCount, std::function<void()> onThrow);
    void PlayFlight(MergeScreen::ItemView& itemView, MergeField::HexCell& targetCell, platform::Vector3 startPosition,
                    std::function<void()> onArrived) override;

    // The skin a chest id dresses in: the first mapping with a name, else the id.
    std::string SkinNameFor(const std::string& chestConfigId) const;
    // The arc's height at progress t between two points at heights y0 and y1.
    static float ArcY(float y0, float y1, float arcHeight, float t);
    // The item's scale factor at progress t.
    float ScaleFactor(float t) const;
    static float ScaleAt(float t, float growStart, float peakScale);

    std::vector<ChestSkin> _chestSkins;
    std::string _chestOpenAnimationId = "chest_open";
    std::string _chestShakeAnimationId = "chest_shaking";
    std::string _chestAnchorPath;
    std::string _sparkleBurstPath;
    float _itemFlightDuration = 0.45f;
    float _itemFlightArcHeight = 1.2f;
    std::string _itemFlightTrailPrefab;
    std::string _itemLandingFxPrefab;
    float _landingFxLeadTime = 0.08f;
    float _itemFlightPeakScale = 1.2f;
    float _itemScaleGrowStart = 0.5f;
    int _flightFxPoolSize = 10;
    float _firstThrowDelay = 0.1f;
    float _throwInterval = 0.4f;
    float _chestAnimationSpeed = 1.0f;

private:
    static task::Task<void> ChestOpen(platform::scene::Ref<RuvaraQueenAvatarAnimator> self, int throwCount,
                                      std::function<void()> onThrow);
    float AnimationDuration(const std::string& name) const;
    platform::particles::ParticleSystem* sparkle() const;

    std::shared_ptr<IRuvaraFlightFxPool> _fxPool;
};

} // namespace Orchardy::Scripts::Events::Ruvara

namespace platform::scene {
class ComponentRegistry;
}
namespace Orchardy::Scripts::Events::Ruvara {
// "RuvaraQueenAvatarAnimator", the queen's order avatar.
bool RegisterRuvaraComponents(platform::scene::ComponentRegistry& registry);
} // namespace Orchardy::Scripts::Events::Ruvara
