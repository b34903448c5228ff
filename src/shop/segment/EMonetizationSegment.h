#pragma once
#include "core/save/SavedEnum.h"

#include <array>

namespace Orchardy::Scripts::Shop {

// The payer segment offers choose their variant by; saved as its number.
enum class EMonetizationSegment { NonPayer = 0, StandardPayer = 1, HighValuePayer = 2 };

} // namespace Orchardy::Scripts::Shop

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<Shop::EMonetizationSegment> {
    static constexpr std::array values{
        Shop::EMonetizationSegment::NonPayer,
        Shop::EMonetizationSegment::StandardPayer,
        Shop::EMonetizationSegment::HighValuePayer};
    static constexpr const char* name = "monetization segment";
};
} // namespace Orchardy::Scripts::Core
