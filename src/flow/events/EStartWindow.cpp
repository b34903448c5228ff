/*
 * Names a start window by matching its enumerator, not its number, so the priorities can be
 * renumbered without touching the names or the order of the cases.
 */
#include "flow/events/EStartWindow.h"

namespace Orchardy::Scripts::Flow::Events {

std::string_view ToName(EStartWindow kind) {
    switch (kind) {
    case EStartWindow::WelcomeBack: return "WelcomeBack";
    case EStartWindow::LoginRewards: return "LoginRewards";
    case EStartWindow::SeasonPass: return "SeasonPass";
    case EStartWindow::StarterBonus: return "StarterBonus";
    case EStartWindow::CrystalMine: return "CrystalMine";
    case EStartWindow::MiniMerge: return "MiniMerge";
    case EStartWindow::ChainPromotion: return "ChainPromotion";
    case EStartWindow::CoinCraze: return "CoinCraze";
    case EStartWindow::DiamondPack: return "DiamondPack";
    case EStartWindow::StarterPack: return "StarterPack";
    }
    // Reached by a value no case matches, such as 10 cast to the enum.
    return "StartWindow";
}

} // namespace Orchardy::Scripts::Flow::Events
