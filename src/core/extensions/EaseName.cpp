/*
 * Translates between eases and their text names through one table, searched from the front in both
 * directions, so a listed name that is parsed prints back the same.
 */
#include "core/extensions/EaseName.h"

#include <array>
#include <utility>

namespace Orchardy::Scripts::Core {

namespace {

using platform::tween::Ease;

// The size must change together with the rows: too many do not compile, while too few leave rows
// with an empty name, which an empty input would then match.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

} // namespace

// The match is exact, including case: "OutQuad" gives Ease::OutQuad, "outquad" gives nullopt.
std::optional<Ease> ParseEaseName(std::string_view name) {
    for (const auto& [ease, text] : kNames)
        if (text == name) return ease;
    return std::nullopt;
}

// An ease without a row gives an empty view.
std::string_view EaseName(Ease ease) {
    for (const auto& [value, text] : kNames)
        if (value == ease) return text;
    return {};
}

} // namespace Orchardy::Scripts::Core
