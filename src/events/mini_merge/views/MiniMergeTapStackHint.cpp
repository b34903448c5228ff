#include "events/mini_merge/views/MiniMergeTapStackHint.h"

#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"

#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTapStackHint::MiniMergeTapStackHint(MiniMergePendingStackView* stack) : _stack(stack) {}

bool MiniMergeTapStackHint::TryShow() {
    MiniMergePendingStackView* stack = _stack.get();
    if (!stack || !stack->isTapReady()) return false;
    MiniMergePendingStackWorldView* prop = stack->worldView();
    // The ready plinth pulses, not the prop: a tap bounces the prop itself,
    // and the two would fight over one scale. As a child it goes wherever the
    // stack is placed.
    platform::scene::Node* plinth = prop ? prop->readyRoot() : nullptr;
    if (!plinth || !plinth->activeInHierarchy()) return false;
    Hide();
    _node = plinth;
    _restScale = plinth->localScale();
    _pulse = platform::tween::DOPunchScale(plinth, {PULSE, PULSE, 0}, 0.8f, 2, 0.5f);
    _pulse.SetLoops(-1).SetLink(plinth);
    _isShown = true;
    return true;
}

void MiniMergeTapStackHint::Hide() {
    _pulse.Kill();
    if (platform::scene::Node* node = _node.get()) node->setLocalScale(_restScale);
    _node = {};
    _isShown = false;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
