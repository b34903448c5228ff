/*
 * Holds back what a merge has earned until the board is ready to show it. OnMergeResult parks an
 * item, OnRevealed moves it to the window queue, and TryDequeueWindow hands it out first in, first
 * out. The door falls due on the first key merge, unless the key was already there at
 * construction.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerNewItemOrder.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTravelerNewItemOrder::MiniMergeTravelerNewItemOrder(std::optional<std::string> stageKeyItemId, bool hasKeyAlready)
    : _stageKeyItemId(std::move(stageKeyItemId)), _isKeyMerged(hasKeyAlready) {}

bool MiniMergeTravelerNewItemOrder::OnMergeResult(const std::string& itemId, int level, bool isNew, bool isSlotVisible) {
    const bool isKey = _stageKeyItemId && !_stageKeyItemId->empty() && *_stageKeyItemId == itemId;
    // An item in a hidden slot is not parked, so no window waits on it, yet a key still makes the
    // door due below.
    if (ShouldPresent(level, isNew, isKey) && isSlotVisible) _awaitingReveal.insert(itemId);
    if (!isKey || _isKeyMerged) return false;
    _isDoorUnlockDue = true;
    _isKeyMerged = true;
    return true;
}

bool MiniMergeTravelerNewItemOrder::OnRevealed(const std::string& itemId) {
    if (!_awaitingReveal.erase(itemId)) return false;
    _windowQueue.push_back(itemId);
    return true;
}

bool MiniMergeTravelerNewItemOrder::TryDequeueWindow(std::string& itemId) {
    itemId.clear();
    if (_windowQueue.empty()) return false;
    itemId = std::move(_windowQueue.front());
    _windowQueue.pop_front();
    return true;
}

bool MiniMergeTravelerNewItemOrder::TryTakeDoorUnlockDue() {
    if (!_isDoorUnlockDue || !_windowQueue.empty()) return false;
    // The queue can be empty while the key's window is still to come, so the parked key also holds
    // the door back.
    if (_stageKeyItemId && _awaitingReveal.count(*_stageKeyItemId)) return false;
    _isDoorUnlockDue = false;
    return true;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
