/*
 * Computes the collection book from item lists and three yes-or-no questions, with no state of its
 * own. Evaluate runs EvaluateSection for each section, which in turn runs EvaluateSlot for each
 * item, and the counts gathered on the way up decide the bundle and grand reward flags.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerCollectionsState.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using State = MiniMergeTravelerCollectionsState;

// Claimed is tested before discovered, so a claimed slot stays claimed even if its item is not
// reported as discovered.
State::SlotState State::EvaluateSlot(const std::string& itemId, bool discovered, bool claimed) {
    if (itemId.empty()) return SlotState::Locked;
    if (claimed) return SlotState::SlotClaimed;
    return discovered ? SlotState::ClaimableSlot : SlotState::Locked;
}

State::Section State::EvaluateSection(const SectionItems& input, const Predicate& isDiscovered, const Predicate& isSlotClaimed,
                                      const Predicate& isBundleClaimed) {
    Section section;
    section.key = input.key;
    // Empty ids count here but can never be discovered. With ids "a", "b" and "" the count is 3
    // and at most 2 are discovered, so the section never completes.
    section.itemCount = static_cast<int>(input.itemIds.size());
    section.isBundleClaimed = Ask(isBundleClaimed, input.key);
    for (const std::string& id : input.itemIds) {
        const bool discovered = Ask(isDiscovered, id);
        if (discovered) ++section.discoveredCount;
        const SlotState state = EvaluateSlot(id, discovered, Ask(isSlotClaimed, id));
        if (state == SlotState::SlotClaimed) ++section.claimedCount;
        section.slots.push_back({id, state});
    }
    // Without this return an empty section would pass the next test as 0 == 0 and count as
    // complete.
    if (section.itemCount == 0) return section;
    section.isComplete = section.discoveredCount == section.itemCount;
    section.isEverySlotClaimed = section.claimedCount == section.itemCount;
    if (section.isComplete && input.hasBundleReward) {
        section.isBundleClaimable = !section.isBundleClaimed;
        // With 4 items all discovered and 3 claimed, the bundle is claimable but not due. Once the
        // fourth slot is claimed it is both.
        section.isBundleAutoClaimDue = !section.isBundleClaimed && section.isEverySlotClaimed;
    }
    return section;
}

State::Book State::Evaluate(const std::vector<SectionItems>& sections, const Predicate& isDiscovered, const Predicate& isSlotClaimed,
                            const Predicate& isBundleClaimed, bool isGrandClaimed, bool hasGrandReward) {
    Book book;
    book.isGrandClaimed = isGrandClaimed;
    // Starting from false for an empty list keeps a book without sections from offering the grand
    // reward.
    bool allComplete = !sections.empty();
    bool allClaimed = !sections.empty();
    for (const SectionItems& input : sections) {
        Section section = EvaluateSection(input, isDiscovered, isSlotClaimed, isBundleClaimed);
        if (section.isBundleClaimable) book.hasAnyClaimable = true;
        for (const Slot& slot : section.slots)
            if (slot.state == SlotState::ClaimableSlot) book.hasAnyClaimable = true;
        allComplete = allComplete && section.isComplete;
        allClaimed = allClaimed && section.isEverySlotClaimed;
        book.sections.push_back(std::move(section));
    }
    // Needs every section complete, but not the bundles claimed. One section without items is
    // never complete and so blocks the grand reward.
    book.isGrandClaimable = !isGrandClaimed && hasGrandReward && allComplete;
    book.isGrandAutoClaimDue = book.isGrandClaimable && allClaimed;
    if (book.isGrandClaimable) book.hasAnyClaimable = true;
    return book;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
