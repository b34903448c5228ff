/*
 * Works out row states from plain sets of ids, with no stored state of its own. EvaluateRow()
 * holds the rules, and Evaluate() and ClaimableRewards() apply them to whole lists, so a row is
 * judged the same way for display, claiming and the end-of-run hand-over. Results follow the order
 * of the rows given.
 */
#include "events/mini_merge/traveler/MiniMergeProgressOfferState.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using State = MiniMergeProgressOfferState;

State::Row State::EvaluateRow(const std::string& itemId, const Ids& discovered, const Ids& claimedFree, const Ids& claimedPaid,
                              bool isTicketBought) {
    Row row{itemId, Has(&discovered, itemId), RewardState::Locked, RewardState::Locked};
    // A claim shows whatever the discovery state.
    if (Has(&claimedFree, itemId))
        row.free = RewardState::Claimed;
    else if (row.isUnlocked)
        row.free = RewardState::Claimable;
    // The ticket matters just for a discovered, unclaimed row: its paid side is Padlocked without
    // it and Claimable with it. An undiscovered, unclaimed row stays Locked even with the ticket.
    if (Has(&claimedPaid, itemId))
        row.paid = RewardState::Claimed;
    else if (row.isUnlocked)
        row.paid = isTicketBought ? RewardState::Claimable : RewardState::Padlocked;
    return row;
}

std::vector<State::Row> State::Evaluate(const std::vector<MiniMergeProgressOfferRow>& rows, const Ids& discovered, const Ids& claimedFree,
                                        const Ids& claimedPaid, bool isTicketBought) {
    std::vector<Row> states;
    for (const auto& row : rows) states.push_back(EvaluateRow(row.itemId, discovered, claimedFree, claimedPaid, isTicketBought));
    return states;
}

std::vector<std::string> State::ClaimableItemIds(const std::vector<Row>& rows, bool isPaidTrack) {
    std::vector<std::string> ids;
    for (const auto& row : rows)
        if ((isPaidTrack ? row.paid : row.free) == RewardState::Claimable) ids.push_back(row.itemId);
    return ids;
}

std::vector<Rewards::RewardData> State::ClaimableRewards(const std::vector<MiniMergeProgressOfferRow>& rows, const Ids& discovered,
                                                         const Ids& claimedFree, const Ids& claimedPaid, bool isTicketBought) {
    std::vector<Rewards::RewardData> rewards;
    for (const auto& row : rows) {
        const Row state = EvaluateRow(row.itemId, discovered, claimedFree, claimedPaid, isTicketBought);
        // Each side is added on its own: a discovered, unclaimed row gives its free reward without
        // the ticket, and free then paid with it. A side with no configured reward is skipped.
        if (state.free == RewardState::Claimable && row.freeReward) rewards.push_back(*row.freeReward);
        if (state.paid == RewardState::Claimable && row.paidReward) rewards.push_back(*row.paidReward);
    }
    return rewards;
}

// Claims play no part here: a row already claimed still counts as new until its id is in seen.
std::vector<std::string> State::NewlyUnlocked(const std::vector<MiniMergeProgressOfferRow>& rows, const Ids& discovered, const Ids& seen) {
    std::vector<std::string> ids;
    for (const auto& row : rows)
        if (Has(&discovered, row.itemId) && !Has(&seen, row.itemId)) ids.push_back(row.itemId);
    return ids;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
