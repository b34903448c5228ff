#pragma once
#include "core/windows/WindowData.h"

#include <cstdint>

namespace Orchardy::Scripts::Shop {

// The sections of the shop window, in the order they scroll.
enum class EShopSectionType : int32_t {
    Undefined = 0,
    Bundles = 1,
    DailySupply = 2,
    Boosters = 3,
    StickerPacks = 4,
    FlashSales = 5,
    Gems = 6,
    NoAds = 7,
};

// What any feature opens the shop with: the section to bring into view once it has opened.
struct ShopWindowData : Core::WindowData {
    ShopWindowData() = default;
    explicit ShopWindowData(EShopSectionType scrollTo) : ScrollTo(scrollTo) {}
    EShopSectionType ScrollTo = EShopSectionType::Undefined;
};

} // namespace Orchardy::Scripts::Shop
