#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Shop {

// Opens the No-Ads offer window; its open source says who opened it.
struct NoAdsOfferWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Shop
