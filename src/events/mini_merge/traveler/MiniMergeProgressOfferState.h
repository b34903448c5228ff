/*
 * Declares the offer's rows, as configured, and the functions that turn them into display and
 * claim states. The functions take their whole input as arguments and change none of it.
 */
#pragma once
#include "rewards/records/RewardData.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

struct MiniMergeProgressOfferRow {
    std::string itemId;
    // Either reward may be absent; that side still gets a state, but ClaimableRewards() adds
    // nothing for it.
    std::optional<Rewards::RewardData> freeReward;
    std::optional<Rewards::RewardData> paidReward;
};

struct MiniMergeProgressOfferConfig {
    std::vector<MiniMergeProgressOfferRow> rows;
    std::string sku;
};

// Row states of the progress offer from the discovered and claimed ids.
class MiniMergeProgressOfferState {
public:
    using Ids = std::set<std::string>;

    // Locked means not discovered; Padlocked, used on the paid side, means discovered but without
    // the ticket; Claimed wins over the others.
    enum class RewardState { Locked = 0, Padlocked = 1, Claimable = 2, Claimed = 3 };

    struct Row {
        std::string itemId;
        bool isUnlocked = false;
        RewardState free = RewardState::Locked;
        RewardState paid = RewardState::Locked;
        bool operator==(const Row&) const = default;
    };

    static Row EvaluateRow(const std::string& itemId, const Ids& discovered, const Ids& claimedFree, const Ids& claimedPaid, bool isTicketBought);
    static std::vector<Row> Evaluate(const std::vector<MiniMergeProgressOfferRow>& rows, const Ids& discovered, const Ids& claimedFree,
                                     const Ids& claimedPaid, bool isTicketBought);
    static std::vector<std::string> ClaimableItemIds(const std::vector<Row>& rows, bool isPaidTrack);
    static std::vector<Rewards::RewardData> ClaimableRewards(const std::vector<MiniMergeProgressOfferRow>& rows, const Ids& discovered,
                                                             const Ids& claimedFree, const Ids& claimedPaid, bool isTicketBought);
    static std::vector<std::string> NewlyUnlocked(const std::vector<MiniMergeProgressOfferRow>& rows, const Ids& discovered, const Ids& seen);
    // A null set or an empty id counts as absent, so a row with no id stays Locked on both sides.
    static bool Has(const Ids* set, const std::string& id) { return set && !id.empty() && set->count(id) > 0; }
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
