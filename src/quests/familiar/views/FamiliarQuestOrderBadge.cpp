/*
 * Keeps the familiar's order badge in step with the quest service. SetupBadge makes the lasting
 * subscriptions, and both the activity and the stage change lead to SetupStage, which rebuilds the
 * subscriptions that belong to one stage. Readiness then passes through ApplyReadyLook to the
 * button, background, aura and animation. In the other direction, a tap asks the service to
 * collect the item or to open the window. Parts of the template may be absent, so they are checked
 * before use.
 */
#include "quests/familiar/views/FamiliarQuestOrderBadge.h"

#include "quests/familiar/IFamiliarQuestService.h"
#include "quests/familiar/views/FamiliarQuestViewParts.h"

#include "merge_field/model/MergeFieldConfig.h"
#include "orders/panel/IOrdersPanelView.h"
#include "ui/layout/RectTransformUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/skeleton/SkeletalAnimationUtils.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/task/Forget.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <stdexcept>

namespace Orchardy::Scripts::Quests {

using platform::scene::FindComponentAt;

// Only strings are read here; the nodes behind the paths are looked up in FindParts.
FamiliarQuestOrderBadge::FamiliarQuestOrderBadge(platform::scene::ComponentSettings& settings)
    : _skeletonPath(settings.GetString("skeleton", "")),
      _animationTargetPath(settings.GetString("animationTarget", "")),
      _buttonPath(settings.GetString("button", "")),
      _completeButtonPath(settings.GetString("completeButton", "")),
      _targetImagePath(settings.GetString("targetItemImage", "")),
      _targetBgPath(settings.GetString("targetItemImageBG", "")),
      _auraPath(settings.GetString("completedAuraFx", "")),
      _spriteInProgress(settings.GetString("spriteInProgress", "")),
      _spriteComplete(settings.GetString("spriteComplete", "")) {}

void FamiliarQuestOrderBadge::Awake() {
    BadgeView::Awake();
    FindParts();
}

// The holder sets the badge up before its skeleton is ready; the familiar takes its mood once it is.
void FamiliarQuestOrderBadge::Start() {
    BadgeView::Start();
    // Catches up on the animation that PlayFamiliar recorded but could not start. The name is
    // still empty if no ready look has been applied, as when the quest is not active.
    if (!_currentAnimation.empty() && _skeletonAnimationController)
        task::Forget(UI::SkeletalAnimationUtils::PlayAnimationAsync(_skeletonAnimationController, _currentAnimation, true, 1, 0));
}

void FamiliarQuestOrderBadge::OnDestroy() {
    // The stage subscriptions and the fade end before the base class tears down, so neither acts
    // on the badge after that.
    _stageCollector.Dispose();
    _auraTween.Kill();
    BadgeView::OnDestroy();
}

void FamiliarQuestOrderBadge::FindParts() {
    if (_found) return;
    // Set before the search and whatever its outcome: a part that is not found now stays null for
    // good, since later calls return early.
    _found = true;
    const platform::scene::Node& root = node();
    if (platform::scene::Node* skeleton = _skeletonPath.empty() ? nullptr : node().Find(_skeletonPath))
        _skeletonAnimationController = skeleton->GetComponent<platform::skeleton::ISkeletonAnimation>();
    _animationTarget = FindComponentAt<platform::ui::RectTransform>(root, _animationTargetPath);
    _button = FindComponentAt<platform::ui::Button>(root, _buttonPath);
    _completeButton = FindComponentAt<platform::ui::Button>(root, _completeButtonPath);
    _targetItemImage = FindComponentAt<platform::ui::Image>(root, _targetImagePath);
    _targetItemImageBG = FindComponentAt<platform::ui::Image>(root, _targetBgPath);
    _completed_aura_fx = FindComponentAt<platform::ui::CanvasGroup>(root, _auraPath);
}

void FamiliarQuestOrderBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    // Optional here: the field's content (no content system); scene services (bound only by the scene that holds them).
    Construct(resolver.Resolve<IFamiliarQuestService>(), resolver.TryResolve<MergeField::MergeFieldConfig>(),
              resolver.TryResolve<Orders::IOrdersPanelView>());
}

// The service is required, as SetupBadge checks. The other two may be null: without the
// configuration the item's picture is left as it is, and without the panel the strip does not
// scroll.
void FamiliarQuestOrderBadge::Construct(std::shared_ptr<IFamiliarQuestService> service,
                                        std::shared_ptr<const MergeField::MergeFieldConfig> config,
                                        std::shared_ptr<Orders::IOrdersPanelView> ordersPanel) {
    _familiarQuestService = std::move(service);
    _mergeFieldConfig = std::move(config);
    _ordersPanelView = std::move(ordersPanel);
}

void FamiliarQuestOrderBadge::SetupBadge() {
    if (!_familiarQuestService) throw std::logic_error("FamiliarQuestOrderBadge: no familiar quest");
    FindParts();
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { OnBadgeClick(); }, "click"))
            .AddTo(collector());
    if (_completeButton)
        _completeButton->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { OnCompleteClick(); }, "collect"))
            .AddTo(collector());
    // The current activity arrives during this call, so the first SetupStage runs here without a
    // separate call.
    _familiarQuestService->isFamiliarQuestsActive()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool active) {
                // The node must be active before SetupStage runs, because PlayFamiliar does not
                // play on an inactive badge. In the reverse order a badge shown again later would
                // only record its animation, and Start, which runs once, would not make up for it.
                node().SetActive(active);
                SetupStage();
            },
            "state"))
        .AddTo(collector());
    // Activity stays true from one stage to the next, so it cannot announce a new target item;
    // this event does.
    _familiarQuestService->onStageChangedRx()
        .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { SetupStage(); }, "state"))
        .AddTo(collector());
    // Ties the stage's subscriptions to the main collector, so that they end along with the rest
    // of the set-up.
    collector().Add(rx::Disposable::Create([this] { _stageCollector.Clear(); }));
}

// The part of the set-up that follows the current stage: its target and the ready look.
void FamiliarQuestOrderBadge::SetupStage() {
    // Without this each stage change would add another pair of subscriptions: after the first
    // set-up and two changes, three handlers would answer every change of readiness. Clearing
    // before the activity check also drops them when the quest ends.
    _stageCollector.Clear();
    if (!_familiarQuestService->isFamiliarQuestsActive().Value()) return;
    if (const FamiliarQuestStageData* stage = _familiarQuestService->currentStageData();
        stage && _mergeFieldConfig && _targetItemImage)
        FamiliarQuestViewParts::SetItemSprite(_targetItemImage.get(), *_mergeFieldConfig, stage->targetItemId);
    // The present value comes at once, so a stage whose item already lies on the field starts with
    // the ready look.
    _familiarQuestService->isFamiliarQuestsReadyToCollect()
        .AsObservable()
        .Subscribe(Guard<bool>([this](bool ready) { ApplyReadyLook(ready); }, "ready state"))
        .AddTo(_stageCollector);
    // Each time the item becomes ready again the strip scrolls to the familiar; not for the state found now.
    _familiarQuestService->isFamiliarQuestsReadyToCollect()
        .AsObservable()
        .Skip(1)
        .Where([](const bool& ready) { return ready; })
        .Subscribe(Guard<bool>(
            [this](bool) {
                auto* rect = node().GetComponent<platform::ui::RectTransform>();
                if (_ordersPanelView && rect) _ordersPanelView->SnapTo(*rect);
            },
            "ready snap"))
        .AddTo(_stageCollector);
}

void FamiliarQuestOrderBadge::ApplyReadyLook(bool ready) {
    if (_completeButton) _completeButton->node().SetActive(ready);
    FamiliarQuestViewParts::SetSprite(_targetItemImageBG.get(), ready ? _spriteComplete : _spriteInProgress);
    if (ready)
        FadeAuraIn();
    else
        FadeAuraOut();
    PlayFamiliar(ready ? kReadyAnimation : kWaitingAnimation);
}

void FamiliarQuestOrderBadge::PlayFamiliar(const char* animation) {
    // Recorded before the check below, so that a request made too early is still there for Start.
    _currentAnimation = animation;
    if (!_skeletonAnimationController || !isActiveAndEnabled()) return;
    task::Forget(UI::SkeletalAnimationUtils::PlayAnimationAsync(_skeletonAnimationController, animation, true, 1, 0));
}

void FamiliarQuestOrderBadge::OnBadgeClick() {
    PlaySound("ClickClip");
    // Read at the moment of the tap, so the same button collects or opens the window depending on
    // the current state.
    if (_familiarQuestService->isFamiliarQuestsReadyToCollect().Value()) {
        Collect();
        return;
    }
    Core::DebugExtension::ForgetWithReport(_familiarQuestService->OpenFamiliarQuestWindow(false));
}

void FamiliarQuestOrderBadge::OnCompleteClick() {
    PlaySound("ClickClip");
    Collect();
}

void FamiliarQuestOrderBadge::Collect() {
    // Without a target node the service receives this zero rectangle; the collection is requested
    // all the same.
    platform::Rect target{};
    if (_animationTarget) target = Core::RectTransformUtils::GetWorldRect(*_animationTarget);
    _familiarQuestService->CollectItemFromField(target);
    // The service only queues the flight, so the button and the aura go now instead of waiting for
    // readiness to change. They return when ApplyReadyLook next runs with true.
    if (_completeButton) _completeButton->node().SetActive(false);
    FadeAuraOut();
}

void FamiliarQuestOrderBadge::FadeAuraIn() {
    platform::ui::CanvasGroup* aura = _completed_aura_fx.get();
    if (!aura) return;
    // A fade-out still running would otherwise reach its end and switch off the aura that is being
    // shown.
    _auraTween.Kill();
    // Alpha starts from 0 only for a hidden aura. One caught halfway through a fade-out, say at
    // 0.4, rises from 0.4 to 1 without a jump.
    if (!aura->node().activeSelf()) {
        aura->alpha = 0;
        aura->node().SetActive(true);
    }
    _auraTween = platform::tween::DOFade(aura, 1.f, _AURA_FADE_DURATION).SetLink(&aura->node());
}

void FamiliarQuestOrderBadge::FadeAuraOut() {
    platform::ui::CanvasGroup* aura = _completed_aura_fx.get();
    if (!aura || !aura->node().activeSelf()) return;
    _auraTween.Kill();
    // The callback tests this reference when the fade ends, as the aura may have been destroyed by
    // then and a raw pointer would not show it.
    platform::scene::Ref<platform::ui::CanvasGroup> ref(aura);
    _auraTween = platform::tween::DOFade(aura, 0.f, _AURA_FADE_DURATION)
        .SetLink(&aura->node())
        .OnComplete([ref] {
            if (ref) ref->node().SetActive(false);
        });
}

} // namespace Orchardy::Scripts::Quests
