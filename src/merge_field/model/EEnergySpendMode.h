#pragma once
#include "core/save/SavedEnum.h"

#include <array>

namespace Orchardy::Scripts::MergeField {

// How many charges' worth of energy one tap spends.
enum class EEnergySpendMode { Default = 0, X2 = 1, X4 = 2 };

} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<MergeField::EEnergySpendMode> {
    static constexpr std::array values{MergeField::EEnergySpendMode::Default, MergeField::EEnergySpendMode::X2,
                                       MergeField::EEnergySpendMode::X4};
    static constexpr const char* name = "energy spend mode";
};
} // namespace Orchardy::Scripts::Core
