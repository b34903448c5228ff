/*
 * Parses the look of a task type from a template's JSON settings and picks the right one of three
 * by type. The isSet flag separates a style that was written from a default one, and Resolve turns
 * an unset style into null so that callers test a single pointer. Texts and sprites are looked up
 * only when asked for, from the keys and names stored here.
 */
#include "events/season_pass/views/SeasonPassTaskStyle.h"

#include "events/season_pass/views/SeasonPassTexts.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace {
// A missing key and a value that is not a string both give an empty string, so a malformed entry
// does not throw.
std::string StringAt(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

SeasonPassTaskStyle SeasonPassTaskStyle::Read(platform::scene::ComponentSettings& settings, const char* key) {
    const nlohmann::json* raw = settings.GetRaw(key);
    return raw && raw->is_object() ? FromJson(*raw) : SeasonPassTaskStyle{};
}

SeasonPassTaskStyle SeasonPassTaskStyle::FromJson(const nlohmann::json& json) {
    SeasonPassTaskStyle style;
    if (!json.is_object()) return style;
    // Being an object is enough to count as set; even {} resolves to a style, with empty names and
    // a white shine.
    style.isSet = true;
    style.icon = StringAt(json, "icon");
    style.background = StringAt(json, "background");
    style.timerBackground = StringAt(json, "timerBackground");
    // A color that does not parse leaves the default white in place.
    if (auto color = platform::Color::FromHex(StringAt(json, "shineColor"))) style.shineColor = *color;
    style.descriptionKey = StringAt(json, "descriptionKey");
    style.descriptionPlural = StringAt(json, "descriptionPlural");
    return style;
}

// The result points at one of the three arguments, so it is valid only as long as the caller's own
// style objects are; passing temporaries would leave it dangling.
const SeasonPassTaskStyle* SeasonPassTaskStyle::Resolve(ESeasonPassTaskType type, const SeasonPassTaskStyle& earnCoins,
                                                        const SeasonPassTaskStyle& completeOrders,
                                                        const SeasonPassTaskStyle& makeMerges) {
    const SeasonPassTaskStyle* style = nullptr;
    switch (type) {
    case ESeasonPassTaskType::EarnCoins: style = &earnCoins; break;
    case ESeasonPassTaskType::CompleteOrders: style = &completeOrders; break;
    case ESeasonPassTaskType::MakeMerges: style = &makeMerges; break;
    }
    return style && style->isSet ? style : nullptr;
}

const SeasonPassTaskStyle* SeasonPassTaskStyle::ResolveOrLog(ESeasonPassTaskType type, const SeasonPassTaskStyle& earnCoins,
                                                             const SeasonPassTaskStyle& completeOrders,
                                                             const SeasonPassTaskStyle& makeMerges, const platform::scene::Node& owner,
                                                             const char* what) {
    const SeasonPassTaskStyle* style = Resolve(type, earnCoins, completeOrders, makeMerges);
    if (!style) platform::Log::Error("SeasonPass: task type {0} has no {1} on {2}", ToString(type), what, owner.name());
    return style;
}

// The English format decides whether there is a description at all: a style with only a
// localization key gives an empty text.
std::string SeasonPassTaskStyle::BuildDescription(int goal) const {
    if (descriptionPlural.empty()) return {};
    return SeasonPassTexts::Format(descriptionKey, descriptionPlural, goal);
}

// Null also covers a node without an interface or an interface without sprites. Callers in the
// views test for it and keep the sprite the image already has.
const platform::render::Sprite* SeasonPassTaskStyle::FindSprite(const platform::scene::Node& node, const std::string& name) {
    if (name.empty()) return nullptr;
    const auto* ui = platform::ui::UiSystem::Of(node);
    return ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
}

} // namespace Orchardy::Scripts::Events::SeasonPass
