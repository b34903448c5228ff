/*
 * Builds the short texts that shop cards and sections show, and finds the point on a card from
 * which flights start.
 */
#include "shop/views/ShopViewTexts.h"

#include "core/time/TimeConverter.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Shop::ShopViewTexts {

std::string GemPrice(int price) { return fmt::format("{} {}", kGemSprite, price); }

std::string CountLeft(int count) { return fmt::format("{} Left", count); }

std::string AdsProgress(int watched, int required) { return fmt::format("Get ({0}/{1})", watched, required); }

std::string Countdown(Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); }

// Corners 0 and 2 lie diagonally opposite, so their average is the centre: (0, 0) and (4, 2) give
// (2, 1). A node without a RectTransform gives a default vector.
platform::Vector2 WorldCentre(const platform::scene::Node& node) {
    auto* rect = node.GetComponent<platform::ui::RectTransform>();
    if (!rect) return {};
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

} // namespace Orchardy::Scripts::Shop::ShopViewTexts
