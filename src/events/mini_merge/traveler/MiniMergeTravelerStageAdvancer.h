#pragma once
#include "merge_field/ECellState.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {
class MiniMergeCell;
class MiniMergeFieldState;
class MiniMergeSideProductQueue;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerEvent;
class MiniMergeTravelerStashRecomputer;

// Moves the run through the open stage door: the next stage, and the open
// part of the old board carried onto the pending stack.
class MiniMergeTravelerStageAdvancer {
public:
    struct CarryOverItem {
        std::string itemId;
        std::string categoryId;
        int lvl = 0;
        bool operator==(const CarryOverItem&) const = default;
    };
    using Cells = std::vector<std::unique_ptr<Orchardy::Scripts::MiniMerge::MiniMergeCell>>;

    MiniMergeTravelerStageAdvancer(MiniMergeTravelerEvent& travelerEvent,
                                   std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> fieldState,
                                   MiniMergeTravelerStashRecomputer* stashRecomputer,
                                   std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> sideProductQueue);

    bool TryCommitAdvance();
    // The hosting window reloads the board scene, which then shows the new stage.
    void RequestReload();
    void PushToPendingStack(const std::string& itemId);

    static bool ShouldCarry(MergeField::ECellState cellState, bool hasItem);
    static std::vector<CarryOverItem> CollectCarryOverItems(const Cells& cells);
    static std::vector<std::string> CollectCarryOverItemIds(const Cells& cells);
    static int RankOf(const std::string& categoryId, const std::optional<std::string>& primaryCategoryId,
                      const std::set<std::string>& skinCategoryIds);
    static std::vector<std::string> OrderForReceive(const std::vector<CarryOverItem>& items, const std::optional<std::string>& primaryCategoryId,
                                                    const std::set<std::string>& skinCategoryIds);
    // Receive order first, oldest side product first; the stack hands out its
    // last push first, so both lists are pushed reversed.
    static void PushCarryOver(const std::vector<std::string>& boardReceiveOrder, const std::vector<std::string>& sideProductsOldestFirst,
                              const std::function<void(const std::string&)>& push);
    std::optional<std::string> PrimaryCategoryId() const;
    std::set<std::string> SkinCategoryIds() const;

private:
    MiniMergeTravelerEvent& _travelerEvent;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> _fieldState;
    MiniMergeTravelerStashRecomputer* _stashRecomputer;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> _sideProductQueue;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
