/*
 * Names the badge areas for messages and rejects integer values outside the enum's range.
 */
#include "ui/badges/EBadgeHolderType.h"

#include <stdexcept>

namespace Orchardy::Scripts::UI {

const char* ToString(EBadgeHolderType holder) {
    switch (holder) {
    case EBadgeHolderType::TowerLeft: return "TowerLeft";
    case EBadgeHolderType::TowerRight: return "TowerRight";
    case EBadgeHolderType::OrderPanelWidgets: return "OrderPanelWidgets";
    case EBadgeHolderType::MainQuestOrder: return "MainQuestOrder";
    }
    // Reached only by a value cast from outside the enum.
    return "Unknown";
}

void ValidateHolder(EBadgeHolderType holder) {
    const int value = static_cast<int>(holder);
    // The bound 3 is MainQuestOrder, so a new area must raise it.
    if (value < 0 || value > 3) throw std::out_of_range("holder");
}

} // namespace Orchardy::Scripts::UI
