#pragma once
#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Decides once per order, by chance and under a cap on the living marked
// orders, whether the order carries an event's reward, and remembers the
// decision (unmarked ones too) in the kind's save so a restart never rolls
// an order again.
class MiniMergeOrderTokenLedger {
public:
    using Decisions = std::map<int32_t, bool>;
    using Random = std::mt19937;

    void Configure(float chance, int maxMarked) {
        _chance = chance;
        _maxMarked = maxMarked;
    }
    // The dictionary is the kind's saved one, not the ledger's.
    void Rehydrate(Decisions* orderDecisions) { _decisions = orderDecisions; }

    bool Decide(int32_t orderId, bool isEligible, const std::vector<int32_t>& aliveOrderIds, Random& random);
    bool IsMarked(int32_t orderId) const;
    int AliveMarkedCount(const std::vector<int32_t>& aliveOrderIds) const;
    void Prune(int32_t orderId);

private:
    Decisions* _decisions = nullptr;
    float _chance = 0.5f;
    int _maxMarked = INT_MAX;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
