/*
 * Switches one tier between its locked, current and done looks and plays the tweened moves between
 * them. Awake turns the template paths into nodes, and SetState then snaps to a look with no
 * animation. PlayDone builds on SetState, while PlayUnlock moves the state and the nodes itself,
 * because the locked and current looks overlap during its animation. Parts missing from the
 * template stay null and are tested before use.
 */
#include "events/hat_trick/views/HatTrickStageTierView.h"

#include "ui/rewards/AnimatedLockView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Events::HatTrick {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

HatTrickStageTierView::HatTrickStageTierView(platform::scene::ComponentSettings& settings)
    : _lockedRootPath(settings.GetString("lockedRoot", "")), _lockPath(settings.GetString("lock", "")),
      _currentRootPath(settings.GetString("currentRoot", "")), _glowPath(settings.GetString("glow", "")),
      _doneRootPath(settings.GetString("doneRoot", "")) {}

void HatTrickStageTierView::Awake() {
    InnerView::Awake();
    // An empty path gives null without a search, so a part the template leaves out stays unset.
    auto nodeAt = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _lockedRoot = nodeAt(_lockedRootPath);
    _doneRoot = nodeAt(_doneRootPath);
    _lock = FindComponentAt<UI::AnimatedLockView>(node(), _lockPath);
    _currentRoot = FindComponentAt<platform::ui::CanvasGroup>(node(), _currentRootPath);
    _glow = FindComponentAt<platform::ui::Image>(node(), _glowPath);
}

void HatTrickStageTierView::SetState(EHatTrickTierState state) {
    _state = state;
    if (_lockedRoot) _lockedRoot->SetActive(state == EHatTrickTierState::Locked);
    if (_currentRoot) {
        _currentRoot->node().SetActive(state == EHatTrickTierState::Current);
        // PlayUnlock changes this alpha and scale, so a plain state change puts both back to full.
        _currentRoot->alpha = 1;
        _currentRoot->node().setLocalScale(platform::Vector3::One());
    }
    // The glow is hidden in all three states; it is lit just while PlayUnlock runs.
    SetGlow(0, 1);
    if (_doneRoot) _doneRoot->SetActive(state == EHatTrickTierState::Done);
    if (_lock) {
        // Showing puts the padlock back in its rest pose; a lock never shown just goes.
        if (state == EHatTrickTierState::Locked) _lock->Show();
        else _lock->node().SetActive(false);
    }
}

void HatTrickStageTierView::SetGlow(float alpha, float scale) {
    if (!_glow) return;
    // Only the alpha is replaced, so the image keeps its own tint.
    platform::Color color = _glow->color();
    color.a = alpha;
    _glow->setColor(color);
    _glow->node().setLocalScale({scale, scale, scale});
}

task::Task<void> HatTrickStageTierView::PlayAppear() {
    // Starts from nothing, overshoots to 1.2 and comes back to 1.0; the two steps add up to 0.22 +
    // 0.14 = 0.36.
    node().setLocalScale(platform::Vector3::Zero());
    auto sequence = tw::Sequence::Create();
    sequence.Append(tw::DOScale(&node(), 1.2f, 0.22f).SetEase(tw::Ease::OutQuad));
    sequence.Append(tw::DOScale(&node(), 1.0f, 0.14f).SetEase(tw::Ease::InOutSine));
    sequence.SetLink(&node());
    co_await tw::AsTask(sequence, destroyCancellationToken());
}

task::Task<void> HatTrickStageTierView::PlayDone() {
    SetState(EHatTrickTierState::Done);
    // The state has already changed here, so a tier without a done mark is still done, with no
    // animation to wait for.
    if (!_doneRoot) co_return;
    platform::scene::Node* mark = _doneRoot.get();
    mark->setLocalScale(platform::Vector3::Zero());
    auto sequence = tw::Sequence::Create();
    sequence.Append(tw::DOScale(mark, 1.3f, 0.21f).SetEase(tw::Ease::OutBack));
    sequence.Append(tw::DOScale(mark, 1.0f, 0.14f).SetEase(tw::Ease::InOutSine));
    sequence.SetLink(&node());
    co_await tw::AsTask(sequence, destroyCancellationToken());
}

task::Task<void> HatTrickStageTierView::PlayUnlock() {
    const auto token = destroyCancellationToken();
    if (_lock) _lock->PlayUnlock();
    co_await task::Delay(800, token);
    // The view may be destroyed during a wait, so this is tested before the parts are touched
    // again.
    if (destroyed()) co_return;

    // SetState would hide the locked look at once; setting the field alone keeps it visible
    // beneath the fade until the current look is opaque.
    _state = EHatTrickTierState::Current;
    platform::ui::CanvasGroup* current = _currentRoot.get();
    if (current) {
        current->node().SetActive(true);
        current->alpha = 0;
        current->node().setLocalScale(platform::Vector3::One());
    }
    SetGlow(0, 1);
    auto lightUp = tw::Sequence::Create();
    if (current) {
        lightUp.Join(tw::DOFade(current, 1.0f, 0.3f));
        lightUp.Join(tw::DOScale(&current->node(), 1.12f, 0.3f).SetEase(tw::Ease::OutSine));
    }
    if (_glow) {
        lightUp.Join(tw::DOFade(_glow.get(), 0.8f, 0.3f).SetEase(tw::Ease::OutSine));
        lightUp.Join(tw::DOScale(&_glow->node(), 1.15f, 0.3f).SetEase(tw::Ease::OutSine));
    }
    lightUp.SetLink(&node());
    co_await tw::AsTask(lightUp, token);
    if (destroyed()) co_return;

    if (_lockedRoot) _lockedRoot->SetActive(false);
    if (_glow) {
        // The glow fades out by itself while the tier settles.
        tw::DOFade(_glow.get(), 0.0f, 0.45f).SetEase(tw::Ease::InOutSine).SetLink(&node());
        // Neither glow tween is awaited. They last 0.45, while the settle below takes 0.25 + 0.4 =
        // 0.65, so the glow is gone before the tier comes to rest.
        tw::DOScale(&_glow->node(), 1.8f, 0.45f).SetEase(tw::Ease::OutSine).SetLink(&node());
    }
    auto settle = tw::Sequence::Create();
    settle.Append(tw::DOScale(&node(), 0.85f, 0.25f).SetEase(tw::Ease::InOutSine));
    // Joined to the dip above, so the current look shrinks from 1.12 to 1.0 while the whole tier
    // goes down to 0.85.
    if (current) settle.Join(tw::DOScale(&current->node(), 1.0f, 0.25f).SetEase(tw::Ease::InOutSine));
    settle.Append(tw::DOScale(&node(), 1.0f, 0.4f).SetEase(tw::Ease::OutBack));
    settle.SetLink(&node());
    co_await tw::AsTask(settle, token);
}

} // namespace Orchardy::Scripts::Events::HatTrick
