/*
 * Treats an ingredient as a category and a level: two are the same when category id and level
 * agree, whatever their shared states hold. EffortScore grades how far one item is from another
 * along the same merge chain.
 */
#include "orders/IngredientData.h"

#include "merge_field/ItemDescriptor.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Orchardy::Scripts::Orders {

IngredientData::IngredientData(std::shared_ptr<const MergeField::ItemCategoryConfig> categoryConfig, int32_t lvl)
    : _categoryConfig(std::move(categoryConfig)),
      _lvl(lvl),
      _stateRx(std::make_shared<rx::ReactiveProperty<EIngredientMatchState>>(EIngredientMatchState::Default)),
      _isInStorageRx(std::make_shared<rx::ReactiveProperty<bool>>(false)),
      _isOnFieldRx(std::make_shared<rx::ReactiveProperty<bool>>(false)),
      _isInShopRx(std::make_shared<rx::ReactiveProperty<bool>>(false)) {
    // Stops a null category here, since categoryId() and itemConfig() dereference it unchecked.
    if (!_categoryConfig) throw std::invalid_argument("an ingredient needs its item category");
}

bool IngredientData::SameAs(const IngredientData& other) const {
    return categoryId() == other.categoryId() && _lvl == other._lvl;
}

bool IngredientData::SameAs(const MergeField::ItemDescriptor& descriptor) const {
    return categoryId() == descriptor.categoryId && _lvl == descriptor.lvl;
}

float IngredientData::EffortScore(const IngredientData& r0, const IngredientData& r1) {
    if (r0.categoryId() != r1.categoryId()) return 0.0f;
    const int32_t d = r1._lvl - r0._lvl;
    if (d < 0) return 0.0f;
    if (d == 0) return 1.0f;
    const auto chainLength = static_cast<double>(r0._categoryConfig->itemConfigs.size());
    // Each missing level doubles the loss: in a chain of five, one level short gives 1 - 2/32 =
    // 0.9375, two levels 0.875 and four levels 0.5.
    return static_cast<float>(1.0 - std::pow(2.0, d) / std::pow(2.0, chainLength));
}

std::string IngredientData::ToString() const { return fmt::format("{}{}", categoryId(), _lvl); }

} // namespace Orchardy::Scripts::Orders
