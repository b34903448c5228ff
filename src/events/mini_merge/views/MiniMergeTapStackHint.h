#pragma once
#include "orders/hints/IHint.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergePendingStackView;

// On a voyage board with items waiting and no key held, the pending stack's
// ready plinth pulses: a tap there drops the next item. Boards without a stack never
// show it.
class MiniMergeTapStackHint final : public Orders::IHint {
public:
    static constexpr float PULSE = 0.14f;

    // Null: a board without a pending stack.
    explicit MiniMergeTapStackHint(MiniMergePendingStackView* stack);
    ~MiniMergeTapStackHint() override { Hide(); }

    bool TryShow() override;
    void Hide() override;
    bool isShown() const { return _isShown; }

private:
    platform::scene::Ref<MiniMergePendingStackView> _stack;
    platform::tween::Tween _pulse;
    platform::scene::Ref<platform::scene::Node> _node;
    platform::Vector3 _restScale;
    bool _isShown = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
