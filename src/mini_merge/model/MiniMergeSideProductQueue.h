#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeFieldItem;

// Extra items a host attaches to a merge, waiting to appear next to their
// source item as soon as the board has room. The field service drains it in
// the frame after board events.
class MiniMergeSideProductQueue {
public:
    using ItemPtr = std::shared_ptr<MiniMergeFieldItem>;

    struct Entry {
        std::string itemId;
        // Null when the side product has no source (it goes to the fallback).
        ItemPtr source;
    };

    using IsOnBoard = std::function<bool(const ItemPtr& source)>;
    using CanResolve = std::function<bool(const std::string& itemId)>;
    using TrySpawn = std::function<bool(const std::string& itemId, const ItemPtr& source)>;
    using SendToFallback = std::function<void(const std::string& itemId)>;

    const std::vector<Entry>& entries() const { return _entries; }
    bool isEmpty() const { return _entries.empty(); }
    std::vector<std::string> itemIds() const;
    // Fires once per accepted Enqueue.
    rx::Observable<rx::Unit> enqueued() const { return _enqueued.AsObservable(); }

    // An empty id is ignored.
    void Enqueue(const std::string& itemId, ItemPtr source);
    // Every id, oldest first; the queue is left empty and nothing fires.
    std::vector<std::string> TakeAll();
    // Side products of either merged item follow the merge result.
    void RepointSources(const MiniMergeFieldItem* mergedA, const MiniMergeFieldItem* mergedB, const ItemPtr& result);
    // Replaces the contents, skipping entries without an id; nothing fires.
    void Restore(std::vector<Entry> entries);
    // Entries whose source left the board go to the fallback first; then the
    // rest are placed oldest first until one finds no room. The number placed.
    int Drain(const IsOnBoard& isOnBoard, const CanResolve& canResolve, const TrySpawn& trySpawn,
              const SendToFallback& sendToFallback);

private:
    std::vector<Entry> _entries;
    rx::Subject<rx::Unit> _enqueued;
};

} // namespace Orchardy::Scripts::MiniMerge
