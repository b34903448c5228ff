#pragma once
#include "merge_screen/animation/LuckyItemConfig.h"

#include <optional>

namespace di {
class Container;
}
namespace platform::render {
class ISpriteSource;
class MaterialLibrary;
}
namespace platform::scene {
class Node;
class TemplateRegistry;
}

namespace Orchardy::Scripts::MergeScreen {

// What the merge screen's scene brings for its animations: the templates of
// the effects, the sprites and materials they draw with, and the lucky
// flights' settings (none: lucky items fly the default way).
struct FieldAnimationContent {
    const platform::scene::TemplateRegistry* templates = nullptr;
    const platform::render::ISpriteSource* sprites = nullptr;
    const platform::render::MaterialLibrary* materials = nullptr;
    std::optional<LuckyItemConfig> luckyItemConfig;
};

// The merge screen's rows for its animations: the field animator, made at
// once, and, with a LuckyItemConfig and the flight registry, the lucky
// flights. Effects live under `sceneRoot`. Reads FieldAnimationContent from
// the container when it is bound (without it: flights only, no effects).
void BindFieldAnimation(di::Container& container, platform::scene::Node& sceneRoot);

} // namespace Orchardy::Scripts::MergeScreen
