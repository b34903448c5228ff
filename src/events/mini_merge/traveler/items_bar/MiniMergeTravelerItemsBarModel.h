#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// What the items bar shows of the primary chain, worked out from the chain's
// ids, the stage's key and what is shown discovered: which slots are
// coloured, shadowed or hidden, how far the fill runs and which slots an
// arrival unlocks.
struct MiniMergeTravelerItemsBarModel {
    enum class SlotState { Colored = 0, Shadow = 1, Hidden = 2 };
    static constexpr int kFillResolution = 1000;

    std::vector<std::string> chainIds;
    std::optional<std::string> targetKeyItemId;
    // Discovered by the run and not waiting for its reveal.
    std::function<bool(const std::string&)> isShownDiscovered;

    int keyIndex() const;
    int lastVisible() const;
    int fillFrontier() const;
    SlotState StateAt(int position) const;
    bool IsSlotVisible(const std::string& itemId) const;
    int PositionOf(const std::string& itemId) const;
    // The slots an arrival on `currentStage` opens: after the previous
    // stage's key up to this stage's key (or the chain's end); empty
    // (last < first) when there was no previous key in the chain.
    std::pair<int, int> ArrivalSegment(const std::vector<std::string>& stageKeyItemIds, int currentStage) const;
    // The bar's value for a fill position, rounded half to even.
    static int FillValue(float fillPosition);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
