/*
 * Names the rewarded placements and turns each into the text that the advert service passes to the
 * SDK and into its analytics messages, so a changed name changes what both receive.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace Orchardy::Scripts::Shop {

// The rewarded placements; callers pass the name as the placement string.
enum class EAdPlacements : int32_t {
    CauldronSkipTimePlacement = 0,
    DailySupplyBoxPlacement1 = 1,
    DailySupplyBoxPlacement2 = 2,
    RefreshFlashSalesPlacement = 3,
    FlashSalesItemPlacement = 4,
    EnergyPlacement = 5,
};

constexpr std::string_view ToString(EAdPlacements placement) {
    switch (placement) {
    case EAdPlacements::CauldronSkipTimePlacement: return "CauldronSkipTimePlacement";
    case EAdPlacements::DailySupplyBoxPlacement1: return "DailySupplyBoxPlacement1";
    case EAdPlacements::DailySupplyBoxPlacement2: return "DailySupplyBoxPlacement2";
    case EAdPlacements::RefreshFlashSalesPlacement: return "RefreshFlashSalesPlacement";
    case EAdPlacements::FlashSalesItemPlacement: return "FlashSalesItemPlacement";
    case EAdPlacements::EnergyPlacement: return "EnergyPlacement";
    }
    // Reached only by a number cast to the enum that matches no enumerator; it gives an empty
    // name.
    return "";
}

} // namespace Orchardy::Scripts::Shop
