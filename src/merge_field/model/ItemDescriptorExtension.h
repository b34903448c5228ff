#pragma once
#include "merge_field/ItemDescriptor.h"

#include <string>

namespace Orchardy::Scripts::MergeField {

// The merge rules of item kinds.
class ItemDescriptorExtension {
public:
    // Same chain and level; ids are not compared.
    static bool SameAs(const ItemDescriptor& a, const ItemDescriptor& b) {
        return a.categoryId == b.categoryId && a.lvl == b.lvl;
    }
    // The top of a chain merges no further, not even with itself.
    static bool CanMergeWith(const ItemDescriptor& a, const ItemDescriptor& b) { return SameAs(a, b) && !a.isLvlMax; }
    // "ItemDescriptor { id = …, categoryId = …, lvl = …, type = …, localizationKey = …, isLvlMax = True }"
    static std::string ToString(const ItemDescriptor& d);
};

} // namespace Orchardy::Scripts::MergeField
