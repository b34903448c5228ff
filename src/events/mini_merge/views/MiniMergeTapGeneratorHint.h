/*
 * Describes a board hint that is either idle or pulsing one item's node, with the tween, node,
 * rest scale and index changing together in TryShow and Hide.
 */
#pragma once
#include "orders/hints/IHint.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace platform::scene {
class Node;
}
namespace Orchardy::Scripts::MiniMerge {
class IReadOnlyMiniMergeFieldState;
class MiniMergeFieldService;
class MiniMergeFieldView;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// With nothing to merge, the first generator that can produce now pulses.
class MiniMergeTapGeneratorHint final : public Orders::IHint {
public:
    // Punch strength on x and y; the z part of the punch is 0.
    static constexpr float PULSE = 0.18f;

    MiniMergeTapGeneratorHint(std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> fieldState,
                              std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                              Orchardy::Scripts::MiniMerge::MiniMergeFieldView* fieldView);
    // Ends a pulse still running when the hint goes, so the item is not left at a changed scale.
    ~MiniMergeTapGeneratorHint() override { Hide(); }

    bool TryShow() override;
    void Hide() override;
    // The cell index pulsing, or -1.
    int shownIndex() const { return _index; }

private:
    std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> _fieldState;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> _fieldService;
    // Checked again on each TryShow; without a view the hint reports that it cannot show.
    platform::scene::Ref<Orchardy::Scripts::MiniMerge::MiniMergeFieldView> _fieldView;
    platform::tween::Tween _pulse;
    platform::scene::Ref<platform::scene::Node> _node;
    // Means something only while _node is set: TryShow fills both together, and Hide reads it only
    // if the node is there.
    platform::Vector3 _restScale;
    int _index = -1;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
