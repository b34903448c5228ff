#pragma once
#include "core/time/TimeSpan.h"
#include "platform/math/Vector.h"

#include <string>

namespace platform::scene {
class Node;
}
namespace Orchardy::Scripts::Core {
class IReadOnlyTimer;
}

namespace Orchardy::Scripts::Shop::ShopViewTexts {

// The shop's fixed card texts; they are not localised.
inline constexpr const char* kGemSprite = "<sprite name=\"gem\">";
std::string GemPrice(int price);   // "<sprite name=\"gem\"> 20"
std::string CountLeft(int count);  // "3 Left"
std::string AdsProgress(int watched, int required);  // "Get (1/3)"
// The shop's countdowns: "05h:07m" with the separator ":".
std::string Countdown(Core::TimeSpan left);

// Where flights from a card start: the centre of its rectangle in world space.
platform::Vector2 WorldCentre(const platform::scene::Node& node);

} // namespace Orchardy::Scripts::Shop::ShopViewTexts
