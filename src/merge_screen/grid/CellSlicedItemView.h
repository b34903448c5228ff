#pragma once
#include "merge_screen/views/Behaviour2D.h"

#include "platform/render/Sprite.h"
#include "platform/tween/Sequence.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::view {
class MeshRenderer;
}

namespace Orchardy::Scripts::MergeScreen {

// An ingredient's picture sliced into pieces that spread and drop into a pot:
// its mesh's material ("Effects/FractionDisplace") is fed the picture, the
// target's position and the two factors every frame.
//
// Template settings: "meshRenderer", "sliceEffectPs" (child paths; empty: this
// node), "sliceDelay", "spreadDuration", "spreadEndFactor", "dropDuration".
class CellSlicedItemView final : public Behaviour2D {
public:
    static constexpr const char* kFractionDisplacePos = "_FractionDisplacePos";
    static constexpr const char* kMainTex = "_MainTex";
    static constexpr const char* kFractionDisplacePosFactor = "_FractionDisplacePosFactor";
    static constexpr const char* kFractionDisplaceFactor = "_FractionDisplaceFactor";

    explicit CellSlicedItemView(platform::scene::ComponentSettings& settings);

    // The slice's particles, a pause, the spread, the drop into `target`; then
    // `callback(view)` and both factors back at rest. Tied to this view.
    platform::tween::Sequence PlaySliceDropEffect(platform::scene::Node* target, const platform::render::Sprite& sprite,
                                                  std::function<void(CellSlicedItemView&)> callback);

    float spreadT() const { return _spreadT; }
    float dropT() const { return _dropT; }
    platform::view::MeshRenderer* meshRenderer() const { return _meshRenderer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::string _meshRendererPath, _sliceEffectPsPath;
    platform::view::MeshRenderer* _meshRenderer = nullptr;
    platform::particles::ParticleSystem* _sliceEffectPs = nullptr;
    platform::scene::Node* _target = nullptr;
    std::optional<platform::render::Sprite> _itemSprite;
    float _spreadT = 0;
    float _dropT = 0;
    float _sliceDelay, _spreadDuration, _spreadEndFactor, _dropDuration;
    bool _hasPropertyBlock = false;
};

} // namespace Orchardy::Scripts::MergeScreen
