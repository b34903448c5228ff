#pragma once
#include <deque>
#include <optional>
#include <set>
#include <string>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// What a traveler board presents after a merge, and in which order: new-item
// windows after the items bar reveals their item, the door unlock after the
// key's reveal and after every window already due.
class MiniMergeTravelerNewItemOrder {
public:
    static constexpr int MIN_POPUP_LEVEL = 6;

    MiniMergeTravelerNewItemOrder(std::optional<std::string> stageKeyItemId, bool hasKeyAlready);

    static bool ShouldPresent(int level, bool isNewMergeResult, bool isStageKey) {
        return isNewMergeResult && (level >= MIN_POPUP_LEVEL || isStageKey);
    }
    bool OnMergeResult(const std::string& itemId, int level, bool isNew, bool isSlotVisible);
    bool OnRevealed(const std::string& itemId);
    bool TryDequeueWindow(std::string& itemId);
    bool TryTakeDoorUnlockDue();

private:
    std::optional<std::string> _stageKeyItemId;
    std::set<std::string> _awaitingReveal;
    std::deque<std::string> _windowQueue;
    bool _isDoorUnlockDue = false;
    bool _isKeyMerged = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
