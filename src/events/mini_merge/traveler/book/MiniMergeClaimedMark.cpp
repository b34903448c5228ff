/*
 * Switches a reward between its open and claimed looks, either instantly or animated. Show sets
 * the final state directly, while Play animates to the same claimed state and PlayAcquisition
 * plays the moment of taking before it. The animated calls return a task that callers can await to
 * chain them.
 */
#include "events/mini_merge/traveler/book/MiniMergeClaimedMark.h"

#include "events/mini_merge/burst/MiniMergeUiBurst.h"
#include "events/mini_merge/traveler/book/MiniMergeBookGlow.h"

#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::tween::Ease;

namespace {

void KillTweensOf(const void* target) {
    if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(target, false);
}

} // namespace

void MiniMergeClaimedMark::Show(platform::ui::CanvasGroup* rewardGroup, platform::scene::Node* checkmark, bool isClaimed) {
    // Running tweens are killed before the values are set; a fade or pop still under way would
    // otherwise overwrite them on its next update.
    if (rewardGroup) {
        KillTweensOf(rewardGroup);
        rewardGroup->alpha = isClaimed ? _CLAIMED_ALPHA : 1.0f;
        rewardGroup->blocksRaycasts = !isClaimed;
    }
    if (checkmark) {
        KillTweensOf(checkmark);
        checkmark->setLocalScale({1, 1, 1});
        checkmark->SetActive(isClaimed);
    }
}

task::Task<void> MiniMergeClaimedMark::Play(platform::ui::CanvasGroup* rewardGroup, platform::scene::Node* checkmark,
                                            platform::scene::Node& link) {
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    if (rewardGroup) {
        // Input is cut off at once, not after the fade, so the reward cannot be pressed while it
        // dims.
        rewardGroup->blocksRaycasts = false;
        sequence.Append(platform::tween::DOFade(rewardGroup, _CLAIMED_ALPHA, _FADE_DURATION).SetEase(Ease::OutQuad));
    }
    if (checkmark) {
        // Scaled to zero before it is activated, so the check mark does not appear at full size
        // ahead of its pop. With both parts present the pop starts after the 0.35 s fade and the
        // whole takes 0.75 s.
        checkmark->setLocalScale({0, 0, 1});
        checkmark->SetActive(true);
        sequence.Append(platform::tween::DOScale(checkmark, 1.0f, _POP_DURATION).SetEase(Ease::OutBack, _POP_OVERSHOOT));
    }
    sequence.SetLink(&link);
    return platform::tween::AsTask(sequence);
}

task::Task<void> MiniMergeClaimedMark::PlayAcquisition(platform::scene::Node& view, std::weak_ptr<MiniMergeUiBurst> emitter,
                                                       platform::scene::Node& link) {
    // The flash and the rect are held as Refs and looked up again inside the callbacks, because
    // either may be destroyed while the sequence runs.
    platform::scene::Ref<MiniMergeBookGlow> flash(view.GetComponentInChildren<MiniMergeBookGlow>(true));
    platform::scene::Ref<platform::ui::RectTransform> rect(view.GetComponent<platform::ui::RectTransform>());
    platform::scene::Node* viewNode = &view;
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    sequence.Append(platform::tween::DOShakePosition(viewNode, _SHAKE_DURATION, _SHAKE_STRENGTH, _SHAKE_VIBRATO, 0, true)
                        .SetEase(Ease::OutQuad));
    const bool hasEmitter = !emitter.expired();
    sequence.AppendCallback([rect, emitter, flash, hasEmitter] {
        if (hasEmitter)
            if (auto burst = emitter.lock())
                if (auto* at = rect.get()) burst->Emit(*at);
        // Enabling the glow component is what starts its breathing; disabling it later hides it
        // again.
        if (auto* on = flash.get()) on->setEnabled(true);
    });
    sequence.Append(platform::tween::DOPunchScale(viewNode, {_PUNCH_STRENGTH, _PUNCH_STRENGTH, _PUNCH_STRENGTH}, _PUNCH_DURATION,
                                                  _PUNCH_VIBRATO, _PUNCH_ELASTICITY));
    sequence.SetLink(&link);
    if (flash.get()) {
        // On the real clock, so a slowed game does not keep the flash on.
        platform::tween::Sequence off = platform::tween::Sequence::Create();
        // Counted from the start of the shake: 0.4 + 0.5 + 1.0 = 1.9 s. The flash comes on at 0.4
        // s and so stays for about 1.5 s.
        off.AppendInterval(_SHAKE_DURATION + _PUNCH_DURATION + _FLASH_OFF_DELAY).AppendCallback([flash] {
            if (auto* on = flash.get()) on->setEnabled(false);
        });
        off.SetUpdate(true).SetLink(&link);
    }
    // The task covers the shake and the punch, 0.9 s in all, and does not wait for the flash to go
    // out.
    return platform::tween::AsTask(sequence);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
