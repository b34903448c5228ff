#pragma once
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class Node;
}
namespace Orchardy::Scripts::MergeField {
class ItemProgressServiceFacade;
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Orders {

// What the chest and quest box windows read alike about their generator.
struct DetailsWindowSupport {
    // The item's localized name; its id when it has none.
    static std::string LocalizedName(const MergeField::MergeFieldConfig* config, const std::string& itemId);
    static const platform::render::Sprite* SpriteOf(const platform::scene::Node& node, const MergeField::MergeFieldConfig* config,
                                                    const std::string& itemId);
    // Opening an item's details counts as having seen it.
    static void DiscoverItem(MergeField::ItemProgressServiceFacade* progress, const MergeField::MergeFieldConfig* config,
                                  const std::string& itemId);
};

} // namespace Orchardy::Scripts::Orders
