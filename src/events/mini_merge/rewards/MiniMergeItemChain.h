#pragma once
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {
class IMiniMergeAuxItemConfigSource;
struct MiniMergeItemConfig;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The items of one chain by level, over the event's skin first and the
// shared skin second; either source may be null.
class MiniMergeItemChain {
public:
    using Source = Orchardy::Scripts::MiniMerge::IMiniMergeAuxItemConfigSource;
    using Item = Orchardy::Scripts::MiniMerge::MiniMergeItemConfig;
    static constexpr int _MAX_CHAIN_LENGTH = 64;

    // Levels 1, 2, ... up to the first level neither source has.
    static std::vector<const Item*> OfCategory(const Source* skin, const Source* aux, const std::string& categoryId);
    static std::vector<const Item*> OfItem(const Source* skin, const Source* aux, const std::string& itemId);
    static const Item* TryGetItemConfig(const Source* skin, const Source* aux, const std::string& categoryId, int lvl);
    static const Item* TryGetItemConfig(const Source* skin, const Source* aux, const std::string& itemId);
    static bool IsUsable(const Item* itemConfig);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
