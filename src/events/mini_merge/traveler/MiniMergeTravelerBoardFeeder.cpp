/*
 * Takes pending item ids from the queue and tries to place one on the board through the spawn
 * callback. Ids that cannot be resolved are logged and discarded along the way, and an id that
 * could not be placed goes back to the queue.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerBoardFeeder.h"

#include "events/mini_merge/traveler/MiniMergePendingItemQueue.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTravelerBoardFeeder::MiniMergeTravelerBoardFeeder(MiniMergePendingItemQueue& queue, TrySpawn trySpawn, CanResolve canResolve)
    : _queue(queue), _trySpawn(std::move(trySpawn)), _canResolve(std::move(canResolve)) {}

// Without a resolve callback every id counts as resolvable.
bool MiniMergeTravelerBoardFeeder::IsResolvable(const std::string& itemId) const { return !_canResolve || _canResolve(itemId); }

bool MiniMergeTravelerBoardFeeder::TryDropOne() {
    std::string itemId;
    while (_queue.TryDequeue(itemId)) {
        if (!IsResolvable(itemId)) {
            // One bad id must not block the items below it.
            platform::Log::Error("[MiniMergeTravelerBoardFeeder] pending item '{}' resolves to no config (missing shared set, or a bad "
                                 "authored id) — dropped from the stack so the rest stays reachable.",
                                 itemId);
            continue;
        }
        if (_trySpawn && _trySpawn(itemId)) return true;
        // The id was already taken out, so it must be put back or a refused spawn would lose the
        // item. Returning here ends the call after one refused placement.
        _queue.Enqueue(itemId, 1);
        return false;
    }
    return false;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
