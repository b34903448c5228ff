/*
 * Formats an item descriptor as one line of text, with its type spelled out by name.
 */
#include "merge_field/model/ItemDescriptorExtension.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::MergeField {

namespace {
const char* TypeName(EItemType type) {
    switch (type) {
    case EItemType::None: return "None";
    case EItemType::Item: return "Item";
    case EItemType::Generator: return "Generator";
    case EItemType::Currency: return "Currency";
    case EItemType::Booster: return "Booster";
    }
    // Reached for a value outside the listed enumerators; a newly added type prints "?" until it
    // gets a case.
    return "?";
}
} // namespace

std::string ItemDescriptorExtension::ToString(const ItemDescriptor& d) {
    // Doubled braces are fmt's escape for literal ones.
    return fmt::format("ItemDescriptor {{ id = {}, categoryId = {}, lvl = {}, type = {}, localizationKey = {}, isLvlMax = {} }}",
                       d.id, d.categoryId, d.lvl, TypeName(d.type), d.localizationKey, d.isLvlMax ? "True" : "False");
}

} // namespace Orchardy::Scripts::MergeField
