/*
 * Empty types that tell the two windows apart as keys.
 */
#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Shop {

struct RateUsWindowData : Core::WindowData {};
struct ContactUsWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::Shop
