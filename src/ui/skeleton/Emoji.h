#pragma once
#include <string_view>

namespace Orchardy::Scripts::UI {

// Rich-text sprite tags that show currency icons inline in texts.
struct Emoji {
    static constexpr std::string_view COIN = "<sprite name=\"coin\">";
    static constexpr std::string_view GEM = "<sprite name=\"gem\">";
    static constexpr std::string_view ENERGY = "<sprite name=\"energy\">";
    static constexpr std::string_view TIME = "<sprite name=\"time\">";
    static constexpr std::string_view FLASK_1ST = "<sprite name=\"flask_1st\">";

    // The tag of a currency id; empty for any id that is not a currency.
    static constexpr std::string_view ForCurrency(std::string_view currencyId) {
        if (currencyId == "CoinCurrency") return COIN;
        if (currencyId == "GemCurrency") return GEM;
        if (currencyId == "EnergyCurrency") return ENERGY;
        return {};
    }
};

} // namespace Orchardy::Scripts::UI
