#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform::render {
class ISpriteSource;
class MaterialInstance;
}
namespace platform::scene {
class ComponentRegistry;
class TemplateRegistry;
}

namespace Orchardy::Scripts::Tower {

// What the tower's templates name besides themselves: the tower art, the
// material assets by content path, and the registry that holds the crack template.
struct TowerArt {
    const platform::render::ISpriteSource* sprites = nullptr;
    std::function<std::shared_ptr<platform::render::MaterialInstance>(const std::string& path)> materials;
    std::shared_ptr<const platform::scene::TemplateRegistry> templates;
};

// Layer of the tower's renovatable pieces (and of their colliders); clear of
// the merge screen's layers, which the interaction base names whenever a
// pointer interaction of either scene starts.
inline constexpr int kTowerDecorLayer = 12;
void DefineTowerLayers();

// "TowerSpriteRenderer" (a sprite renderer over the tower art; "materialAsset"
// names a material asset), "ClusterStyleView" ("extraRenderers": paths),
// "RoomClusterView", "TowerRoomView", "TowerRoomLockedView", "TowerWallAnimator"
// ("renderer", "roofs", "rippleParticles", "dissolveParticles": paths;
// "crackTemplate": template key; "dissolveSettings", "ripplingSettings",
// "windowDisappearSettings": animation settings objects), "TowerWallCrackView",
// "TowerClusterFxAnimator" ("dissolveMaterial", "condenseMaterial",
// "holdMaterial": material assets; "afterRenovationFx": path) and
// "ChooseTowerStyleProgressBar" (on the bar's rect with its canvas group;
// "barImage": path of the filled image, "progressTime", "positionOffsetY").
// False when they were registered already.
bool RegisterTowerWorldComponents(platform::scene::ComponentRegistry& registry, TowerArt art);

} // namespace Orchardy::Scripts::Tower
