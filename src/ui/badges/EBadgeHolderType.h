#pragma once

namespace Orchardy::Scripts::UI {

// The screen areas that show badges.
enum class EBadgeHolderType { TowerLeft = 0, TowerRight = 1, OrderPanelWidgets = 2, MainQuestOrder = 3 };

const char* ToString(EBadgeHolderType holder);
// Throws std::out_of_range ("holder") for a value outside the four areas.
void ValidateHolder(EBadgeHolderType holder);

} // namespace Orchardy::Scripts::UI
