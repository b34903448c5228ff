#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace blackfridaytest {

inline nlohmann::json Reward(const std::string& id, const std::string& type, int amount) {
    return {{"id", id}, {"type", type}, {"amount", amount}};
}

inline nlohmann::json Slot(const std::string& currency = "coins", int price = 100, int dailyLimit = 2) {
    return {{"reward", Reward("EnergyCurrency1", "EnergyCurrency", 20)},
            {"currency", currency},
            {"price", price},
            {"dailyLimit", dailyLimit}};
}

inline nlohmann::json Step() { return {{"rewards", {Reward("GemCurrency1", "GemCurrency", 50)}}}; }

// A balance that passes every check: sale on day 4, cards of 3 and 6, nine
// market slots and one same-price offer of three steps on the run's first day.
inline nlohmann::json ValidBalance() {
    nlohmann::json slots = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) slots.push_back(Slot(i % 2 == 0 ? "coins" : "gems", 10 + i, 1 + i % 3));
    return {
        {"general", {{"saleStartDayOffset", 3}}},
        {"stampCard",
         {{"bigCardMinPurchases", 10},
          {"cards",
           {{{"stamps", 3}, {"grandPrize", {Reward("GemCurrency1", "GemCurrency", 100)}}},
            {{"stamps", 6},
             {"grandPrize", {Reward("GemCurrency1", "GemCurrency", 300), Reward("pack_2", "StickerPack", 1)}}}}}}},
        {"market", {{"slots", slots}}},
        {"samePrice",
         {{"durationHours", 12},
          {"sku", "fennwick.black_friday.same_price"},
          {"activations", {{{"dayOffset", 0}, {"steps", {Step(), Step(), Step()}}}}}}},
    };
}

} // namespace blackfridaytest
