#pragma once
#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::MergeField {
struct ItemConfig;
}

namespace Orchardy::Scripts::Orders {

// One item an order asks for: its config gives the chain and the valuability.
struct IngredientData {
    int32_t lvl = 0;
    std::shared_ptr<const MergeField::ItemConfig> itemConfig;
};

} // namespace Orchardy::Scripts::Orders
