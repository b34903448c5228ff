/*
 * Declares a watcher that holds nothing but its callback. What counts as visible is decided by
 * static functions, so two watchers with different callbacks apply the same rule.
 */
#pragma once
#include "merge_field/ECellState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {
class MiniMergeCell;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Reports the item an open cell shows; items under covers wait for their cell to open.
class MiniMergeTravelerDiscoveryWatcher {
public:
    using Cell = Orchardy::Scripts::MiniMerge::MiniMergeCell;

    // An empty callback is allowed; cells are then evaluated without any report.
    explicit MiniMergeTravelerDiscoveryWatcher(std::function<void(const std::string&)> markDiscovered)
        : _markDiscovered(std::move(markDiscovered)) {}

    void ScanBoard(const std::vector<std::unique_ptr<Cell>>& cells) const;
    // Accepts null, which ScanBoard relies on for empty slots in its vector.
    void EvaluateCell(const Cell* cell) const;
    static std::optional<std::string> EvaluateVisibleItemId(const Cell* cell);
    static bool IsDiscoverableState(MergeField::ECellState state);

private:
    std::function<void(const std::string&)> _markDiscovered;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
