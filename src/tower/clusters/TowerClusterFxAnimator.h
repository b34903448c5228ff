#pragma once
#include "ui/views/InnerView.h"

#include "platform/core/Random.h"
#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::render {
class MaterialInstance;
class Mesh;
}

namespace Orchardy::Scripts::Tower {

class ClusterStyleView;

// Plays the renovation effects on cluster styles, one cluster at a time: the
// hold highlight, the style switch (old dissolves, new condenses), the
// cleanup and the after-renovation particles. The effects are driven by
// "_EpicenterPos", "_MeshSize" and "_Propagation" on the three effect
// materials, which every renderer of a style shares while an effect runs.
class TowerClusterFxAnimator : public Core::InnerView<> {
public:
    using StyleRelease = std::function<void(ClusterStyleView*)>;
    using StylesRelease = std::function<void(const std::vector<ClusterStyleView*>&)>;

    // Set in the scene.
    std::shared_ptr<platform::render::MaterialInstance> _clusterDissolveFxMaterial;
    std::shared_ptr<platform::render::MaterialInstance> _clusterCondenseFxMaterial;
    std::shared_ptr<platform::render::MaterialInstance> _clusterHoldFxMaterial;
    platform::particles::ParticleSystem* _afterRenovationFx = nullptr;

    void Setup(ClusterStyleView* oldStyle, ClusterStyleView* newStyle);
    void Setup(ClusterStyleView* currentStyle);
    using InnerView<>::Setup;

    ClusterStyleView* currentStyle() const { return _oldStyle; }

    void PlayHoldFx(platform::Vector2 worldPosition);
    void CancelHoldFx();
    platform::tween::Tween PlayStyleSwitch(float duration, StyleRelease onOldStyleRelease);
    // Finishes a running switch or cleanup first (with completion), so no
    // style is left holding an effect material as its default.
    platform::tween::Tween PlayCleanup(std::vector<ClusterStyleView*> styles, platform::Rect rectBounds, float duration,
                                       StylesRelease onOldStylesRelease);
    platform::tween::Tween PlayAfterRenovationFx(platform::Bounds bounds, std::shared_ptr<platform::render::Mesh> mesh);
    void CancelStyleSwitch();

    // Particles per second of the after-renovation shower over bounds of this size.
    static float AfterRenovationRate(platform::Vector3 boundsSize);

    // The room-update clip choice; seeded for tests.
    void SeedRandom(uint32_t seed) { _random.Seed(seed); }
    bool isSwitchRunning() const { return _styleSwitchFxTween.IsActive(); }
    bool isHoldRunning() const { return _styleHoldFxTween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void Reset();
    void ApplyEpicenter(platform::Vector2 point, const platform::Bounds* bounds);
    void ApplyBoundSize(const platform::Bounds* bounds);
    void ApplyPropagationToFxMaterials(float value);
    void ApplyOppositePropagationToOldNewStyles(float value);
    void ApplyPropagationToStyles(float value, const std::vector<ClusterStyleView*>& styles);
    void SetOnFxMaterials(uint16_t property, platform::Vector4 value);
    void PlayRoomUpdateSound();

    uint16_t _meshSizeKey;
    uint16_t _propagationKey;
    uint16_t _epicenterPosKey;
    platform::tween::Tween _styleSwitchFxTween;
    platform::tween::Tween _styleHoldFxTween;
    ClusterStyleView* _oldStyle = nullptr;
    ClusterStyleView* _newStyle = nullptr;
    platform::Random _random{1};

public:
    TowerClusterFxAnimator();
};

} // namespace Orchardy::Scripts::Tower
