/*
 * Turns the run's collection config into sections of items, and evaluates their claim state on
 * demand. Build resolves each row's category to an item chain and fills two parallel lists:
 * sections for layout and inputs for evaluation. Evaluate combines those inputs with the run's
 * current discoveries and claims, so progress needs no rebuild, whereas a changed config does.
 */
#include "events/mini_merge/traveler/book/MiniMergeCollectionBook.h"

#include "events/mini_merge/rewards/MiniMergeItemChain.h"
#include "events/mini_merge/tables/MiniMergeTravelerConfig.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"

#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemConfig.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeCollectionBook MiniMergeCollectionBook::Build(const MiniMergeTravelerEvent& run, bool logProblems) {
    MiniMergeCollectionBook book;
    const MiniMergeTravelerCollectionsConfig* collections = run.collections();
    if (!collections || collections->rows.empty()) return book;
    // Holding the config keeps alive the rows that the sections and slot owners point to.
    book.config = run.travelerConfig();
    book.hasGrandReward = collections->grandReward.has_value();
    const auto* skin = run.skinConfig().get();
    const auto* shared = run.sharedSkinConfig().get();
    for (MiniMergeCollectionSection& config : MiniMergeCollectionSections::Build(collections->rows)) {
        // The section's future position, valid because every section is pushed below, even one
        // whose chains all came out empty.
        const int index = static_cast<int>(book.sections.size());
        Section section{std::move(config), {}, {}};
        MiniMergeTravelerCollectionsState::SectionItems input{section.config.key, {}, section.config.hasBundleReward()};
        for (const MiniMergeCollectionRow* row : section.config.members) {
            const auto chain = MiniMergeItemChain::OfCategory(skin, shared, row->category);
            if (chain.empty()) {
                if (logProblems)
                    platform::Log::Error("{}", "[MiniMergeCollectionsWindow] '" + run.eventId() + "': collections category '" + row->category +
                                         "' resolves to no chain in the skin or the shared config — check the progressCollections tab.");
                // Skipping here also keeps an empty chain from recording a chain end, which would
                // be -1 in an empty section.
                continue;
            }
            for (const Item* item : chain) {
                section.items.push_back(item);
                input.itemIds.push_back(item->descriptor.id);
                // The emplace stands first in the condition so that it runs whether or not
                // problems are logged. The first row to list an item stays its owner; a later
                // duplicate is still added to its section's items.
                if (!book.ownerByItemId.emplace(item->descriptor.id, SlotOwner{index, row}).second && logProblems)
                    platform::Log::Error("{}", "[MiniMergeCollectionsWindow] item '" + item->descriptor.id + "' appears in more than one book row — '" +
                                         row->category + "' is ignored for it.");
            }
            // Indices run through the whole section: chains of 3 and 4 items end at 2 and 6.
            section.chainEndIndices.insert(static_cast<int>(section.items.size()) - 1);
        }
        book.sections.push_back(std::move(section));
        book.inputs.push_back(std::move(input));
    }
    return book;
}

MiniMergeTravelerCollectionsState::Book MiniMergeCollectionBook::Evaluate(const MiniMergeTravelerEvent& run) const {
    const MiniMergeTravelerEvent* event = &run;
    // The inputs keep the order of the sections, so both lists share the same indices.
    return MiniMergeTravelerCollectionsState::Evaluate(
        inputs, [event](const std::string& id) { return event->IsDiscovered(id); },
        [event](const std::string& id) { return event->IsSlotClaimed(id); },
        [event](const std::string& key) { return event->IsCategoryBundleClaimed(key); }, run.grandClaimed(), hasGrandReward);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
