#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MergeField {
class FieldItem;
class HexCell;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Events::HatTrick {

// Finds a stage's items on the field: one open-cell, unbubbled item per id,
// the lowest cell indices first; two equal ids need two items.
struct HatTrickOrderMatcher {
    using Found = std::vector<std::shared_ptr<MergeField::FieldItem>>;
    static Found Match(const std::vector<MergeField::HexCell*>& cells, const std::vector<std::string>& itemIds);
    static bool IsComplete(const Found& found);
};

} // namespace Orchardy::Scripts::Events::HatTrick
