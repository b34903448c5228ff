#pragma once
#include <string>

namespace Orchardy::Scripts::MergeField {

// One possible product of a generator; `chance` in percent.
struct ItemVariant {
    std::string id;
    float chance = 0;

    bool operator==(const ItemVariant&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
