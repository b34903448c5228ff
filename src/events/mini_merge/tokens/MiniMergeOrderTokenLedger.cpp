/*
 * Rolls an order once and answers from the stored result afterwards. Decide writes into the
 * borrowed map, AliveMarkedCount takes the cap's count from the same entries, and Prune forgets an
 * id. Without a map nothing is marked or stored.
 */
#include "events/mini_merge/tokens/MiniMergeOrderTokenLedger.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

bool MiniMergeOrderTokenLedger::Decide(int32_t orderId, bool isEligible, const std::vector<int32_t>& aliveOrderIds, Random& random) {
    if (!_decisions) return false;
    if (const auto found = _decisions->find(orderId); found != _decisions->end()) return found->second;
    // Ineligible and capped orders are stored as false too: with a cap of 2 and two living marked
    // orders, a third stays unmarked even after one of them leaves.
    bool marked = false;
    // A capped order draws nothing, so the sequence of the others stays as it was.
    if (isEligible && AliveMarkedCount(aliveOrderIds) < _maxMarked)
        marked = std::uniform_real_distribution<double>(0.0, 1.0)(random) < _chance;
    (*_decisions)[orderId] = marked;
    return marked;
}

bool MiniMergeOrderTokenLedger::IsMarked(int32_t orderId) const {
    if (!_decisions) return false;
    const auto found = _decisions->find(orderId);
    return found != _decisions->end() && found->second;
}

int MiniMergeOrderTokenLedger::AliveMarkedCount(const std::vector<int32_t>& aliveOrderIds) const {
    int count = 0;
    for (const int32_t id : aliveOrderIds)
        if (IsMarked(id)) ++count;
    return count;
}

void MiniMergeOrderTokenLedger::Prune(int32_t orderId) {
    if (_decisions) _decisions->erase(orderId);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
