/*
 * Carries an item id and a generators flag as one value, compared by content.
 */
#pragma once
#include <string>

namespace Orchardy::Scripts::MergeField {

struct ItemHighlightRequest {
    std::string itemId;
    bool includeGenerators = false;
    bool operator==(const ItemHighlightRequest&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
