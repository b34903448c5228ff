#pragma once
#include <functional>
#include <string>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergePendingItemQueue;

// Drops the pending stack's top item onto the open board, one per tap.
class MiniMergeTravelerBoardFeeder {
public:
    using TrySpawn = std::function<bool(const std::string& itemId)>;
    using CanResolve = std::function<bool(const std::string& itemId)>;

    MiniMergeTravelerBoardFeeder(MiniMergePendingItemQueue& queue, TrySpawn trySpawn, CanResolve canResolve = nullptr);

    // True when an item was placed; a full board keeps the item on top.
    bool TryDropOne();
    bool IsResolvable(const std::string& itemId) const;

private:
    MiniMergePendingItemQueue& _queue;
    TrySpawn _trySpawn;
    CanResolve _canResolve;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
