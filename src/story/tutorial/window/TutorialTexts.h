#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Story {

// A tutorial text names the items it speaks of by id, "{item:PlantItem1}",
// and the player reads the name the item's info box gives it: the item
// table's localization row, so a renamed item never leaves the tutorial
// calling it by an old or another level's name.
struct TutorialTexts {
    // Every "{item:ID}" replaced by that item's localized name; an id the
    // table lacks (or no table) is left spelled as the id, so the fault shows.
    static std::string NameItems(std::string_view text, const MergeField::MergeFieldConfig* items);
    // The ids a text names, in order of appearance.
    static std::vector<std::string> NamedItemIds(std::string_view text);
};

} // namespace Orchardy::Scripts::Story
