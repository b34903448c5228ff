#pragma once
#include <string_view>

namespace Orchardy::Scripts::Flow::Events {

// A window a feature opens by itself when the game starts. The order is the
// queue's priority at a start, most important first: what the player is owed
// for coming back, the new player's goal, then what runs out soonest, then
// offers to buy.
enum class EStartWindow {
    WelcomeBack = 0,
    LoginRewards = 1,
    StarterBonus = 2,
    SeasonPass = 3,
    CrystalMine = 4,
    MiniMerge = 5,
    ChainPromotion = 6,
    CoinCraze = 7,
    DiamondPack = 8,
    StarterPack = 9,
};

std::string_view ToName(EStartWindow kind);

} // namespace Orchardy::Scripts::Flow::Events
