#pragma once
#include "events/mini_merge/traveler/MiniMergeTravelerStashCalculator.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {
class MiniMergeFieldState;
class MiniMergeSideProductQueue;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeSharedRepository;

// Brings the open run's stash up to date from the open board scene, so it
// is ready whenever the run ends, also when the app is closed mid-run.
class MiniMergeTravelerStashRecomputer {
public:
    MiniMergeTravelerStashRecomputer(MiniMergeTravelerEvent& travelerEvent,
                                     std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> fieldState,
                                     const MiniMergeSharedRepository* sharedRepository,
                                     std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> sideProductQueue);

    void Recompute();
    // The board's items went onto the pending stack: they must not count twice.
    void MarkBoardCarriedOver() { _isBoardCarriedOver = true; }
    bool isBoardCarriedOver() const { return _isBoardCarriedOver; }

    static const std::vector<std::string>& SelectBoardItemIds(const std::vector<std::string>& boardItemIds, bool isBoardCarriedOver);
    static std::vector<std::string> SelectQueuedItemIds(const std::vector<std::string>& pendingItemIds,
                                                        const std::vector<std::string>& sideProductItemIds);
    std::vector<MiniMergeTravelerStashCalculator::BookRow> BuildBookRows(const MiniMergeTravelerCollectionsConfig* collections) const;
    std::vector<std::string> BoardItemIds() const;

private:
    MiniMergeTravelerEvent& _travelerEvent;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> _fieldState;
    const MiniMergeSharedRepository* _sharedRepository;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> _sideProductQueue;
    bool _isBoardCarriedOver = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
