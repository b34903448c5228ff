#pragma once
#include "orders/hints/IHint.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <optional>
#include <utility>

namespace platform::scene {
class Node;
}
namespace Orchardy::Scripts::MiniMerge {
class IReadOnlyMiniMergeFieldState;
class MiniMergeFieldView;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Which two board items the idle hint shows merging: the pair of the lowest
// level, the first cell in index order with its first partner.
struct MiniMergeMergeHintPicker {
    static std::optional<std::pair<int, int>> PickLowestPair(const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState& fieldState);
};

// Two items that can merge nudge toward each other and pulse, until the
// player does anything; an item on a half-open cell only pulses.
class MiniMergeMergeItemsHint final : public Orders::IHint {
public:
    // How far the items nudge, and how much they swell, in board units.
    static constexpr float NUDGE = 0.12f;
    static constexpr float PULSE = 0.12f;

    MiniMergeMergeItemsHint(std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> fieldState,
                            Orchardy::Scripts::MiniMerge::MiniMergeFieldView* fieldView);
    ~MiniMergeMergeItemsHint() override { Hide(); }

    bool TryShow() override;
    void Hide() override;
    bool ShowMergeHint(int index0, int index1);
    bool isShown() const { return _pair.has_value(); }
    const std::optional<std::pair<int, int>>& shownPair() const { return _pair; }

private:
    struct Rest {
        platform::scene::Ref<platform::scene::Node> node;
        platform::Vector3 localPosition;
        platform::Vector3 localScale;
    };

    std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> _fieldState;
    platform::scene::Ref<Orchardy::Scripts::MiniMerge::MiniMergeFieldView> _fieldView;
    platform::tween::Tween _tweens[4];
    Rest _rest[2];
    std::optional<std::pair<int, int>> _pair;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
