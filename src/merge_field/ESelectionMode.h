#pragma once

namespace Orchardy::Scripts::MergeField {

// How a generator chooses its product: Random draws from its variants; the
// others hand the choice to the player or to the quest and order pickers.
enum class ESelectionMode { Random = 0, PlayerPick = 1, QuestHelper = 2, OrdersHelper = 3 };

} // namespace Orchardy::Scripts::MergeField
