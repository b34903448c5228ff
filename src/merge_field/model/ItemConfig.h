#pragma once
#include "data/static_data/ItemConfigData.h"
#include "merge_field/ItemDescriptor.h"
#include "platform/math/Vector.h"

#include <optional>
#include <string>

namespace platform::render {
struct Sprite;
}

namespace Orchardy::Scripts::MergeField {

// One item kind as the field shows it, with its balance row once static data has bound.
struct ItemConfig {
    ItemDescriptor descriptor;
    // Content address of the item's picture.
    std::string sprite;
    // Visible size of the picture's content, in pixels.
    platform::Vector2 contentSize{};
    std::optional<Data::ItemConfigData> data;

    // Icons leave padding around their drawing; these scales make the drawing
    // itself, not the padded picture, fill an icon frame or one world unit.
    // `loadedSprite` is the picture `sprite` names; null or unusable gives (1, 1, 1).
    // The interface scale keeps z at 1.
    platform::Vector3 EvaluateContentDerivedScaleForUi(const platform::render::Sprite* loadedSprite) const;
    platform::Vector3 EvaluateContentDerivedScaleForSprite(const platform::render::Sprite* loadedSprite) const;
};

} // namespace Orchardy::Scripts::MergeField
