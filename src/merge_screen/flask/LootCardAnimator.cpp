/*
 * Moves a bonus card by tweening its root rectangle: a punch on the scale, a shake or a nudge on
 * the anchored position, while the flip is left to the skeleton animation of the base class. The
 * scale and position recorded on enable are the shared rest pose, and motions set the card back to
 * it before they start. A motion begun halfway through an earlier one would otherwise take a
 * displaced pose as its base.
 */
#include "merge_screen/flask/LootCardAnimator.h"

#include "merge_screen/flask/FlaskSettings.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

LootCardAnimator::LootCardAnimator(platform::scene::ComponentSettings& s)
    : _flipAnimation(s.GetString("flipAnimation", "flip")), _rootPath(s.GetString("root", "")) {
    // Both directions are assigned ahead of the reads, so they are the values FlaskSettings::Read
    // starts from.
    _blockedShake.direction = {12, 0, 0};
    _hintPunch.direction = {0, 18, 0};
    FlaskSettings::Read(s, "lockedPunch", _lockedPunch);
    FlaskSettings::Read(s, "blockedShake", _blockedShake);
    FlaskSettings::Read(s, "hintPunch", _hintPunch);
}

void LootCardAnimator::Awake() {
    // A path that finds no node, or a node without a rectangle, leaves _root null; the punch,
    // shake and hint then do nothing, while the flip does not depend on it.
    platform::scene::Node* at = _rootPath.empty() ? &node() : node().Find(_rootPath);
    _root = at ? at->GetComponent<platform::ui::RectTransform>() : nullptr;
}

// What the layout gave the card is where every motion returns to.
void LootCardAnimator::OnEnable() {
    if (!_root) return;
    _initialScale = _root->node().localScale();
    _initialPosition = _root->anchoredPosition();
}

void LootCardAnimator::Restore() {
    if (!_root) return;
    _root->node().setLocalScale(_initialScale);
    _root->setAnchoredPosition(_initialPosition);
}

void LootCardAnimator::PlayTriggerAnimation(ELootCardState state) {
    if (!_root) return;
    // Kill comes before Restore, so that neither old tween can write over the rest pose
    // afterwards.
    _lockedTween.Kill(false);
    _blockedTween.Kill(false);
    Restore();
    platform::ui::RectTransform* root = _root;
    switch (state) {
    case ELootCardState::Blocked:
        _blockedTween = platform::tween::Shake([root] { return platform::Vector3(root->anchoredPosition()); },
                                               [root](platform::Vector3 p) { root->setAnchoredPosition(p.xy()); }, _blockedShake.duration,
                                               _blockedShake.direction, _blockedShake.vibrato, 0, true)
                            .SetEase(_blockedShake.easeType)
                            .SetLink(&root->node());
        break;
    case ELootCardState::Locked:
        _lockedTween = platform::tween::DOPunchScale(&root->node(), _lockedPunch.addScale, _lockedPunch.duration, _lockedPunch.vibrato, 1)
                           .SetEase(_lockedPunch.easeType);
        break;
    // An open card gets no motion, yet it has already been stopped and put back at rest above.
    case ELootCardState::Unlocked: break;
    }
}

void LootCardAnimator::PlayHintAnimation() {
    if (!_root) return;
    _hintTween.Kill(false);
    // Only the position is reset, because the nudge never touches the scale.
    _root->setAnchoredPosition(_initialPosition);
    platform::ui::RectTransform* root = _root;
    _hintTween = platform::tween::Punch([root] { return platform::Vector3(root->anchoredPosition()); },
                                        [root](platform::Vector3 p) { root->setAnchoredPosition(p.xy()); }, _hintPunch.direction,
                                        _hintPunch.duration, _hintPunch.vibrato, _hintPunch.elasticity())
                     .SetEase(_hintPunch.easeType)
                     .SetLink(&root->node());
}

task::Task<void> LootCardAnimator::PlayOpenCardAnimation() { return PlayAnimationAsync(_flipAnimation, false, 0); }

} // namespace Orchardy::Scripts::MergeScreen::Tools
