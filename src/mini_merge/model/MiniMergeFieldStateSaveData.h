#pragma once
#include "core/time/DateTime.h"
#include "merge_field/ECellState.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

// The board snapshot record "MiniMergePersistence" (docs/mini-merge-board.md).
struct MiniMergeFieldStateSaveData {
    struct Cell {
        std::pair<int, int> offset{0, 0}; // {x = column, y = row}
        MergeField::ECellState state = MergeField::ECellState::Open;
        // Written for readers of the record; a load keeps the layout's.
        int blockerId = 0;
        // Null for an empty cell.
        std::optional<std::string> itemId;
        // Generators only.
        int charges = 0;
        int totalUsedCharges = 0;
        Core::DateTime cooldownStart{};
        Core::DateTime cooldownEnd{};

        bool operator==(const Cell&) const = default;
    };
    struct SideProduct {
        std::string itemId;
        // The source item was still on the board when the board was saved.
        bool hasSource = false;
        std::pair<int, int> sourceOffset{0, 0};

        bool operator==(const SideProduct&) const = default;
    };

    std::string contextKey;
    int configVersion = 0;
    int points = 0;
    int level = 0;
    // Holes are absent; a record without the member has none.
    std::optional<std::vector<Cell>> cells;
    // Null when the queue is empty or absent.
    std::optional<std::vector<SideProduct>> sideProducts;

    bool operator==(const MiniMergeFieldStateSaveData&) const = default;
};

void to_json(nlohmann::json& j, const MiniMergeFieldStateSaveData& s);
// Missing members keep their defaults; members of the wrong kind fail the read.
void from_json(const nlohmann::json& j, MiniMergeFieldStateSaveData& s);

} // namespace Orchardy::Scripts::MiniMerge
