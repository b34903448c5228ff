#pragma once
#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace platform::render {
class MaterialInstance;
class Mesh;
}
namespace platform::view {
class Drawable;
class SpriteRenderer;
}

namespace Orchardy::Scripts::Tower {

// The root of one style template of a cluster: the renderers that make up the
// style, their combined bounds, and the fades and material swaps the cluster
// effects play on them. Renderers are the drawables of the root's direct
// children; only sprite renderers count in the bounds and take materials.
class ClusterStyleView : public platform::scene::Component {
public:
    static constexpr const char* kLightDecorTag = "lightDecor";

    // Collects renderers and bounds from the direct children.
    void Setup();

    const platform::Bounds& bounds() const { return _bounds; }
    const std::vector<platform::view::SpriteRenderer*>& renderers() const { return _renderers; }
    const std::vector<platform::view::Drawable*>& nonColliderRenderers() const { return _nonColliderRenderers; }
    // Authored in the template; faded with the light decoration.
    std::vector<platform::view::Drawable*>& extraRenderers() { return _extraRenderers; }

    void SetExtraRenderersAlpha(float alpha);
    void SetNonColliderRenderersAlpha(float alpha);

    // All renderers share the one effect material until switched back.
    void SwitchMaterialsToFx(const std::shared_ptr<platform::render::MaterialInstance>& fxMaterial);
    void SwitchMaterialsToDefault();

    // The style's sprites as one mesh in world coordinates; null without vertices.
    std::shared_ptr<platform::render::Mesh> GetCombinedSpriteMesh() const;
    static std::shared_ptr<platform::render::Mesh> CombineSpriteRenderers(
        const std::vector<platform::view::SpriteRenderer*>& renderers,
        std::shared_ptr<platform::render::Mesh> reuseMesh, bool applyLocalTransform);

    // A colour fade where the material has "_Color", else shown only above 0.8.
    static void SetRendererAlpha(platform::view::Drawable& renderer, float alpha);

private:
    std::vector<platform::view::SpriteRenderer*> _renderers;
    std::vector<platform::view::Drawable*> _nonColliderRenderers;
    std::vector<platform::view::Drawable*> _extraRenderers;
    platform::Bounds _bounds;
    std::vector<std::shared_ptr<platform::render::MaterialInstance>> _defaultMaterials;
};

// A renderer's world rectangle as flat bounds (z 0).
platform::Bounds BoundsOf(const platform::view::SpriteRenderer& renderer);

} // namespace Orchardy::Scripts::Tower
