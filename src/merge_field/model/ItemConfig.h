#pragma once
#include "data/static_data/ItemConfigData.h"
#include "merge_field/ItemDescriptor.h"
#include "platform/math/Vector.h"

#include <optional>
#include <string>

namespace Orchardy::Scripts::MergeField {

// One item kind as the field shows it, with its balance row once static data has bound.
struct ItemConfig {
    ItemDescriptor descriptor;
    // Content address of the item's picture.
    std::string sprite;
    // Visible size of the picture's content, in pixels.
    platform::Vector2 contentSize{};
    std::optional<Data::ItemConfigData> data;
};

} // namespace Orchardy::Scripts::MergeField
