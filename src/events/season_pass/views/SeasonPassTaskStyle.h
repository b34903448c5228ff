#pragma once
#include "events/season_pass/SeasonPassConfigRepository.h"

#include "platform/math/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::Events::SeasonPass {

// The look of one task type, shared by the task rows, the bonus preview and
// the task toast. Written in a template's settings as an object:
// {"icon", "background", "timerBackground" (sprite names), "shineColor"
// ("#RRGGBB(AA)", white by default), "descriptionKey" (localization key),
// "descriptionPlural" (the English format, {0} takes the goal)}.
struct SeasonPassTaskStyle {
    std::string icon;
    std::string background;
    std::string timerBackground;
    platform::Color shineColor = platform::Color::White();
    std::string descriptionKey;
    std::string descriptionPlural;
    bool isSet = false;

    // Unset when the settings lack the key or it is not an object.
    static SeasonPassTaskStyle Read(platform::scene::ComponentSettings& settings, const char* key);
    static SeasonPassTaskStyle FromJson(const nlohmann::json& json);

    // The style of that type among the three; null for another value or an unset one.
    static const SeasonPassTaskStyle* Resolve(ESeasonPassTaskType type, const SeasonPassTaskStyle& earnCoins,
                                              const SeasonPassTaskStyle& completeOrders, const SeasonPassTaskStyle& makeMerges);

    // Resolve, logging "SeasonPass: task type {type} has no {what} on {owner's name}" when there is none.
    static const SeasonPassTaskStyle* ResolveOrLog(ESeasonPassTaskType type, const SeasonPassTaskStyle& earnCoins,
                                                   const SeasonPassTaskStyle& completeOrders, const SeasonPassTaskStyle& makeMerges,
                                                   const platform::scene::Node& owner, const char* what = "style");

    // Empty without a format; the localized format, else the English one, with the goal.
    std::string BuildDescription(int goal) const;

    // A sprite of the interface the node is drawn in; null for an empty name or one it lacks.
    static const platform::render::Sprite* FindSprite(const platform::scene::Node& node, const std::string& name);
};

} // namespace Orchardy::Scripts::Events::SeasonPass
