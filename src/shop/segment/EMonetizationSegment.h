#pragma once

namespace Orchardy::Scripts::Shop {

// The payer segment offers choose their variant by; saved as its number.
enum class EMonetizationSegment { NonPayer = 0, StandardPayer = 1, HighValuePayer = 2 };

} // namespace Orchardy::Scripts::Shop
