#pragma once
#include "events/mini_merge/traveler/MiniMergeCollectionSections.h"
#include "events/mini_merge/traveler/MiniMergeTravelerCollectionsState.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {
struct MiniMergeItemConfig;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerEvent;
class MiniMergeTravelerEventConfig;

// The run's collection book as the window and the HUD button lay it out:
// one section per group or category of the book's rows, the items of each
// row's chain in order, and which row each item's slot reward comes from.
struct MiniMergeCollectionBook {
    using Item = Orchardy::Scripts::MiniMerge::MiniMergeItemConfig;

    struct Section {
        MiniMergeCollectionSection config;
        std::vector<const Item*> items;
        std::set<int> chainEndIndices;
    };
    struct SlotOwner {
        int sectionIndex = 0;
        const MiniMergeCollectionRow* row = nullptr;
    };

    // Keeps the rows the sections point into.
    std::shared_ptr<const MiniMergeTravelerEventConfig> config;
    std::vector<Section> sections;
    std::vector<MiniMergeTravelerCollectionsState::SectionItems> inputs;
    std::map<std::string, SlotOwner> ownerByItemId;
    bool hasGrandReward = false;

    bool empty() const { return sections.empty(); }
    // Null, and nothing built, without a book in the run's config. With
    // `logProblems`, chains that resolve to nothing and items listed twice
    // are logged as the window's.
    static MiniMergeCollectionBook Build(const MiniMergeTravelerEvent& run, bool logProblems);
    MiniMergeTravelerCollectionsState::Book Evaluate(const MiniMergeTravelerEvent& run) const;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
