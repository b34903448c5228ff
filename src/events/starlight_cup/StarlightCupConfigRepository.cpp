/*
 * Reads the balloon map out of the loaded JSON asset and makes it available through config(). The
 * map is built and checked in a local copy first, and the failures it checks for are raised as
 * runtime_error with the descriptor in the text.
 */
#include "events/starlight_cup/StarlightCupConfigRepository.h"
#include "platform/json/LimitedParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {

void StarlightCupConfigRepository::OnLoaded(const platform::content::AssetPtr& asset) {
    if (!asset) throw std::runtime_error(fmt::format("content asset '{}' could not be loaded", descriptor()));
    nlohmann::json root;
    try {
        root = platform::json::ParseJsonOrThrow(asset->Text());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fmt::format("StarlightCupConfig '{}': {}", descriptor(), e.what()));
    }
    // A root that is not an object takes end() here, so the test below turns it away together with
    // a missing or mistyped "balloons".
    const auto balloons = root.is_object() ? root.find("balloons") : root.end();
    if (!root.is_object() || balloons == root.end() || !balloons->is_object())
        throw std::runtime_error(fmt::format("StarlightCupConfig '{}': 'balloons' is not an object of balloon ids", descriptor()));
    StarlightCupConfig config;
    for (const auto& [id, sprite] : balloons->items()) {
        if (!sprite.is_string() || sprite.get_ref<const std::string&>().empty())
            throw std::runtime_error(fmt::format("StarlightCupConfig '{}': balloon '{}' has no sprite address", descriptor(), id));
        config.balloons.emplace(id, sprite.get<std::string>());
    }
    // Replaced only after every entry has passed, so a throw leaves the earlier configuration in
    // place.
    _config = std::move(config);
}

} // namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data
