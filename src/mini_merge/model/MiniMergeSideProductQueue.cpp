/*
 * Keeps item ids in arrival order, each with a shared pointer to the item it should appear beside.
 * Enqueue adds an entry and signals it, RepointSources keeps entries attached when their source
 * merges, and Drain decides through its callbacks whether an entry is placed, kept, dropped or
 * sent to the fallback.
 */
#include "mini_merge/model/MiniMergeSideProductQueue.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::MiniMerge {

std::vector<std::string> MiniMergeSideProductQueue::itemIds() const {
    std::vector<std::string> ids;
    ids.reserve(_entries.size());
    for (const Entry& entry : _entries) ids.push_back(entry.itemId);
    return ids;
}

void MiniMergeSideProductQueue::Enqueue(const std::string& itemId, ItemPtr source) {
    if (itemId.empty()) return;
    _entries.push_back({itemId, std::move(source)});
    // The signal comes after the push, so a subscriber that looks at the queue at once finds the
    // new entry.
    _enqueued.OnNext(rx::Unit{});
}

std::vector<std::string> MiniMergeSideProductQueue::TakeAll() {
    std::vector<std::string> ids = itemIds();
    _entries.clear();
    return ids;
}

void MiniMergeSideProductQueue::RepointSources(const MiniMergeFieldItem* mergedA, const MiniMergeFieldItem* mergedB,
                                               const ItemPtr& result) {
    // Sources are matched by identity. This has to happen before the next Drain, which would send
    // entries of a merged item that has left the board to the fallback.
    for (Entry& entry : _entries)
        if (entry.source && (entry.source.get() == mergedA || entry.source.get() == mergedB)) entry.source = result;
}

void MiniMergeSideProductQueue::Restore(std::vector<Entry> entries) {
    _entries.clear();
    for (Entry& entry : entries)
        if (!entry.itemId.empty()) _entries.push_back(std::move(entry));
}

int MiniMergeSideProductQueue::Drain(const IsOnBoard& isOnBoard, const CanResolve& canResolve, const TrySpawn& trySpawn,
                                     const SendToFallback& sendToFallback) {
    std::vector<Entry> kept;
    std::vector<std::string> orphans;
    for (Entry& entry : _entries) {
        if (entry.source && isOnBoard(entry.source)) kept.push_back(std::move(entry));
        else orphans.push_back(std::move(entry.itemId));
    }
    // The queue is consistent before any callback runs, so a callback that enqueues finds it whole.
    _entries = std::move(kept);
    for (const std::string& id : orphans) sendToFallback(id);
    int placed = 0;
    while (!_entries.empty()) {
        // This is a copy, because trySpawn may change the queue and a reference into the vector
        // could dangle.
        Entry first = _entries.front();
        if (!canResolve(first.itemId)) {
            platform::Log::Error("[MiniMergeSideProductQueue] queued side product '{}' resolves to no item config — dropped.",
                                 first.itemId);
            _entries.erase(_entries.begin());
            continue;
        }
        // One refusal ends the pass to keep the order. With A, B and C queued and B refused, A is
        // placed, 1 is returned, and C waits behind B untried.
        if (!trySpawn(first.itemId, first.source)) break;
        // The spawn may have signalled board events; only this entry leaves.
        if (!_entries.empty() && _entries.front().itemId == first.itemId && _entries.front().source == first.source)
            _entries.erase(_entries.begin());
        ++placed;
    }
    return placed;
}

} // namespace Orchardy::Scripts::MiniMerge
