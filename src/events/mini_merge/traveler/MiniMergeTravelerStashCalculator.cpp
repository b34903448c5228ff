/*
 * Works out what a player is still owed and sums it into one list of id, type and count. Evaluate
 * gathers claimable book rewards first, then the currency value of items on the board and in the
 * queue, all into one Stash that folds equal rewards together. Merge uses the same Stash to add
 * further rewards to an existing list. Nothing is paid out here; the result is only computed.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerStashCalculator.h"

#include "events/mini_merge/tables/MiniMergeSharedData.h"
#include "events/mini_merge/traveler/MiniMergeCollectionSections.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using Calc = MiniMergeTravelerStashCalculator;

void Calc::Stash::Add(const std::string& id, const std::string& type, int32_t count) {
    // Board items owed as items are never paid into the stash.
    if (count < 1 || type.empty() || type == MiniMergeTravelerEvent::REWARD_TYPE) return;
    // Both parts must match for counts to be joined: 5 and then 3 of the same id and type give one
    // entry of 8, while the same id under another type gets its own entry.
    const std::string key = id + "|" + type;
    if (const auto it = _indexByKey.find(key); it != _indexByKey.end()) {
        _entries[it->second].count += count;
        return;
    }
    // The size before the push is the index the new entry is about to get, so this line must come
    // first.
    _indexByKey[key] = _entries.size();
    _entries.push_back(Entry{id, type, count});
}

void Calc::Stash::Add(const std::optional<Rewards::RewardData>& reward) {
    if (reward) Add(reward->id(), reward->type(), reward->count());
}

std::vector<Calc::Entry> Calc::Evaluate(const std::vector<BookRow>& bookRows, const Predicate& isDiscovered, const Predicate& isSlotClaimed,
                                        const Predicate& isBundleClaimed, bool isGrandClaimed,
                                        const std::optional<Rewards::RewardData>& grandReward,
                                        const std::vector<std::string>& boardItemIds, const std::vector<std::string>& queueItemIds,
                                        const MiniMergeSharedData* sharedData) {
    Stash stash;
    AddBookRewards(stash, bookRows, isDiscovered, isSlotClaimed, isBundleClaimed, isGrandClaimed, grandReward);
    AddConsumables(stash, boardItemIds, sharedData);
    AddConsumables(stash, queueItemIds, sharedData);
    return stash.entries();
}

std::vector<Calc::Entry> Calc::Merge(const std::vector<Entry>& entries, const std::vector<Rewards::RewardData>& rewards) {
    Stash stash;
    // Going through Add again also drops entries with a count below 1 and joins duplicates within
    // the list itself.
    for (const Entry& entry : entries) stash.Add(entry.id, entry.type, entry.count);
    for (const auto& reward : rewards) stash.Add(reward);
    return stash.entries();
}

void Calc::AddBookRewards(Stash& stash, const std::vector<BookRow>& bookRows, const Predicate& isDiscovered, const Predicate& isSlotClaimed,
                          const Predicate& isBundleClaimed, bool isGrandClaimed, const std::optional<Rewards::RewardData>& grandReward) {
    using State = MiniMergeTravelerCollectionsState;
    std::vector<const MiniMergeCollectionRow*> rows;
    // Sections hand back only row pointers, so this map leads from a row to its item ids. It
    // points into bookRows and is used only during this call.
    std::map<const MiniMergeCollectionRow*, const std::vector<std::string>*> idsOfRow;
    for (const BookRow& row : bookRows)
        if (row.config) {
            rows.push_back(row.config);
            idsOfRow[row.config] = &row.itemIds;
        }
    const auto sections = MiniMergeCollectionSections::Build(rows);
    std::vector<State::SectionItems> inputs;
    for (const auto& section : sections) {
        State::SectionItems input{section.key, {}, section.hasBundleReward()};
        // A section is judged on the items of all its members together, so their id lists are
        // joined into one input.
        for (const auto* member : section.members)
            input.itemIds.insert(input.itemIds.end(), idsOfRow[member]->begin(), idsOfRow[member]->end());
        inputs.push_back(std::move(input));
    }
    // One input was built per section in the same order, which is why book.sections[i] is read
    // alongside sections[i] below.
    const State::Book book = State::Evaluate(inputs, isDiscovered, isSlotClaimed, isBundleClaimed, isGrandClaimed, grandReward.has_value());
    for (size_t i = 0; i < sections.size(); ++i) {
        for (const auto* member : sections[i].members) {
            // Each claimable item owes one slot reward: with five items in the row, two of them
            // already claimed and three claimable, owed is 3. The reward's type also serves as its
            // id.
            int32_t owed = 0;
            for (const std::string& id : *idsOfRow[member])
                if (State::EvaluateSlot(id, State::Ask(isDiscovered, id), State::Ask(isSlotClaimed, id)) == State::SlotState::ClaimableSlot)
                    ++owed;
            stash.Add(member->slotRewardType, member->slotRewardType, owed);
        }
        if (book.sections[i].isBundleClaimable)
            for (const auto& reward : sections[i].completeRewards()) stash.Add(reward);
    }
    if (book.isGrandClaimable) stash.Add(grandReward);
}

void Calc::AddConsumables(Stash& stash, const std::vector<std::string>& itemIds, const MiniMergeSharedData* sharedData) {
    if (!sharedData) return;
    // Ids are not deduplicated, since each stands for one item: an item worth 10 that is listed
    // twice adds 20.
    for (const std::string& id : itemIds) {
        const MiniMergeSharedItem* item = sharedData->TryGetItem(id);
        if (!item || item->amount <= 0) continue;
        const MiniMergeSharedCategory* category = sharedData->TryGetCategory(item->categoryId);
        // Only items of a currency category with a named currency are worth something here; the
        // others are skipped.
        if (!category || category->type != MergeField::EItemType::Currency || category->currency.empty()) continue;
        // An item without its own reward id falls back to the currency name, so the entry's id and
        // type are then equal.
        const std::string rewardId = item->rewardId && !item->rewardId->empty() ? *item->rewardId : category->currency;
        stash.Add(rewardId, category->currency, item->amount);
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
