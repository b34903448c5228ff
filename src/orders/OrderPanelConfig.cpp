/*
 * Turns the panel's JSON asset into an OrderPanelConfig and looks up reward icons in it. Read
 * accepts only an object, then takes each member on its own, so a broken one doesn't cost the
 * others. ReadNames fills the name-to-sprite maps, MatchStateOf turns state names into the numeric
 * keys of the backgrounds, and OrderRewardClassName gives the key that joins a reward's C++ type
 * to its icon.
 */
#include "orders/OrderPanelConfig.h"

#include "merge_field/model/EIngredientMatchState.h"
#include "orders/rewards/OrderRewards.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Orders {

namespace {

void ReadNames(const nlohmann::json& object, const char* key, std::map<std::string, std::string>& into,
               std::vector<std::string>* problems) {
    const auto it = object.find(key);
    // A missing key isn't a problem: the map stays as it was.
    if (it == object.end()) return;
    if (!it->is_object()) {
        if (problems) problems->push_back(std::string(key) + " is not an object");
        return;
    }
    for (const auto& [name, value] : it->items()) {
        // A bad entry is left out and the rest are still read; with null `problems` that happens
        // silently.
        if (value.is_string()) into[name] = value.get<std::string>();
        else if (problems) problems->push_back(std::string(key) + "." + name + " is not a sprite name");
    }
}

std::optional<int32_t> MatchStateOf(const std::string& name) {
    if (name == "Default") return static_cast<int32_t>(EIngredientMatchState::Default);
    if (name == "Matched") return static_cast<int32_t>(EIngredientMatchState::Matched);
    if (name == "Completed") return static_cast<int32_t>(EIngredientMatchState::Completed);
    if (name == "CraftReady") return static_cast<int32_t>(EIngredientMatchState::CraftReady);
    return std::nullopt;
}

} // namespace

// These strings are also the keys of `rewardIcons` in the asset, so renaming one here loses its
// icon. The type has to match exactly: an unlisted class derived from a listed one gets no name.
std::string OrderRewardClassName(std::type_index rewardKind) {
    if (rewardKind == std::type_index(typeid(CoinsOrderReward))) return "CoinsOrderReward";
    if (rewardKind == std::type_index(typeid(EnergyOrderReward))) return "EnergyOrderReward";
    if (rewardKind == std::type_index(typeid(MiniMergeEnergyOrderReward))) return "MiniMergeEnergyOrderReward";
    if (rewardKind == std::type_index(typeid(StarlightCupPointsOrderReward))) return "StarlightCupPointsOrderReward";
    if (rewardKind == std::type_index(typeid(VitrageCurrencyOrderReward))) return "VitrageCurrencyOrderReward";
    if (rewardKind == std::type_index(typeid(CrystalMinePointsOrderReward))) return "CrystalMinePointsOrderReward";
    return {};
}

std::string OrderPanelConfig::RewardIconFor(std::type_index rewardKind) const {
    const auto it = rewardIcons.find(OrderRewardClassName(rewardKind));
    return it == rewardIcons.end() ? std::string() : it->second;
}

std::shared_ptr<OrderPanelConfig> OrderPanelConfig::Read(std::string_view json, std::vector<std::string>* problems) {
    // With exceptions off, unparsable text gives a discarded value, which the object check below
    // turns into null as well.
    const nlohmann::json object = nlohmann::json::parse(json, nullptr, false);
    if (!object.is_object()) return nullptr;
    auto config = std::make_shared<OrderPanelConfig>();
    if (const auto it = object.find("rewardGroupDelays"); it != object.end()) {
        // All or nothing: [0, "x"] keeps the default single 0, while an empty list passes and
        // makes every delay 0.
        if (it->is_array() && std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_number(); }))
            config->_rewardGroupDelays = it->get<std::vector<float>>();
        else if (problems)
            problems->push_back("rewardGroupDelays is not a list of seconds");
    }
    if (const auto it = object.find("orderViewTemplate"); it != object.end() && it->is_string())
        config->orderViewTemplate = it->get<std::string>();
    ReadNames(object, "rewardIcons", config->rewardIcons, problems);
    ReadNames(object, "orderDecorFrames", config->orderDecorFrames, problems);
    ReadNames(object, "orderCraftTimeDecorBackgrounds", config->orderCraftTimeDecorBackgrounds, problems);
    std::map<std::string, std::string> backplates;
    ReadNames(object, "ingredientMatchStateBackgrounds", backplates, problems);
    for (const auto& [name, sprite] : backplates) {
        // Names become state values only here, so an unknown one is reported and the known ones
        // are kept.
        if (const auto state = MatchStateOf(name)) config->ingredientMatchStateBackgrounds[*state] = sprite;
        else if (problems) problems->push_back("ingredientMatchStateBackgrounds." + name + " is no match state");
    }
    return config;
}

} // namespace Orchardy::Scripts::Orders
