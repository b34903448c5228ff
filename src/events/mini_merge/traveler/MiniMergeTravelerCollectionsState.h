/*
 * Holds the inputs and results of the collection book rules. The caller supplies SectionItems and
 * predicates, and gets back a Book of Sections and Slots as plain values. All functions are
 * static, so a result is a snapshot that must be evaluated again after a discovery or a claim.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The collection book's state from what was discovered and claimed.
class MiniMergeTravelerCollectionsState {
public:
    using Predicate = std::function<bool(const std::string&)>;

    // Locked also covers a slot with an empty item id.
    enum class SlotState { Locked = 0, ClaimableSlot = 1, SlotClaimed = 2 };

    struct SectionItems {
        std::string key;
        std::vector<std::string> itemIds;
        bool hasBundleReward = false;
    };

    struct Slot {
        std::string itemId;
        SlotState state = SlotState::Locked;
        bool operator==(const Slot&) const = default;
    };

    struct Section {
        std::string key;
        std::vector<Slot> slots;
        int discoveredCount = 0;
        // Number of ids in the input, including empty ones.
        int itemCount = 0;
        int claimedCount = 0;
        bool isComplete = false;
        bool isBundleClaimed = false;
        bool isBundleClaimable = false;
        bool isEverySlotClaimed = false;
        // Stricter than isBundleClaimable: every slot of the section must be claimed as well.
        bool isBundleAutoClaimDue = false;
    };

    struct Book {
        std::vector<Section> sections;
        bool isGrandClaimed = false;
        bool isGrandClaimable = false;
        bool isGrandAutoClaimDue = false;
        // Set by a claimable slot, bundle or grand reward anywhere in the book.
        bool hasAnyClaimable = false;
    };

    static Book Evaluate(const std::vector<SectionItems>& sections, const Predicate& isDiscovered, const Predicate& isSlotClaimed,
                         const Predicate& isBundleClaimed, bool isGrandClaimed, bool hasGrandReward);
    static Section EvaluateSection(const SectionItems& input, const Predicate& isDiscovered, const Predicate& isSlotClaimed,
                                   const Predicate& isBundleClaimed);
    static SlotState EvaluateSlot(const std::string& itemId, bool discovered, bool claimed);
    // A missing predicate or an empty id answers false, so the predicate is never called with an
    // empty string.
    static bool Ask(const Predicate& predicate, const std::string& id) { return predicate && !id.empty() && predicate(id); }
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
