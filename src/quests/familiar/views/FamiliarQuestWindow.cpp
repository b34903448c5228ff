/*
 * Draws the quest path and carries the player from one stage to the next. Setup dresses the stops,
 * shrinks them out of sight and locks the close button. OnSetupDone then waits for the base window
 * and starts a detached chain: the path tween, followed by the completion step, which shows a
 * tooltip or plays the whole stage change. These coroutines are static and hold a Ref to the
 * window, which they test after each wait because the window may be destroyed meanwhile.
 */
#include "quests/familiar/views/FamiliarQuestWindow.h"

#include "quests/familiar/views/FamiliarQuestBadge.h"
#include "quests/familiar/views/FamiliarQuestOrderBadge.h"
#include "quests/familiar/views/FamiliarQuestStageView.h"
#include "quests/familiar/views/FamiliarQuestViewParts.h"

#include "rewards/service/IGrantRewardService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <exception>

namespace Orchardy::Scripts::Quests {

using platform::scene::Ref;

// Only the paths are read here; FindParts turns them into components later.
FamiliarQuestWindow::FamiliarQuestWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _stageViewPaths(FamiliarQuestViewParts::PathList(settings, "stageViews")),
      _pathImagePath(settings.GetString("pathImage", "")) {}

// Defined here, where the types that the header only forward-declares are complete.
FamiliarQuestWindow::~FamiliarQuestWindow() = default;

void FamiliarQuestWindow::Awake() {
    WindowWithCloseButton::Awake();
    FindParts();
}

void FamiliarQuestWindow::FindParts() {
    // Both Awake and Setup call this. Without the flag the second call would append the stage
    // views again and shift nothing but the count, which sets the pop timing and tells where the
    // last stage is.
    if (_found) return;
    _found = true;
    const platform::scene::Node& root = node();
    // Each path adds a slot even if nothing is found there, so slot i stays stage i.
    for (const std::string& path : _stageViewPaths)
        _familiarQuestStageViews.emplace_back(platform::scene::FindComponentAt<FamiliarQuestStageView>(root, path));
    _pathImage = platform::scene::FindComponentAt<platform::ui::Image>(root, _pathImagePath);
}

void FamiliarQuestWindow::OnDestroy() {
    // The path tween's callbacks hold a raw window pointer, so the tween must stop before the
    // window goes away.
    _pathTween.Kill();
    for (auto& pop : _stagePops) pop.Kill();
    WindowWithCloseButton::OnDestroy();
}

void FamiliarQuestWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: progress and its grants (they need the tables and the window inputs).
    Construct(resolver.Resolve<IFamiliarQuestService>(), resolver.TryResolve<Rewards::IGrantRewardService>());
}

void FamiliarQuestWindow::Construct(std::shared_ptr<IFamiliarQuestService> service,
                                    std::shared_ptr<Rewards::IGrantRewardService> grants) {
    _familiarQuestService = std::move(service);
    _grantRewardService = std::move(grants);
}

FamiliarQuestStageView* FamiliarQuestWindow::StageView(int index) const {
    // Callers have to test the result: an index outside the list and an empty slot both give null.
    if (index < 0 || static_cast<size_t>(index) >= _familiarQuestStageViews.size()) return nullptr;
    return _familiarQuestStageViews[static_cast<size_t>(index)].get();
}

void FamiliarQuestWindow::Setup(const FamiliarQuestWindowData& data) {
    FindParts();
    WindowWithCloseButton::Setup(data);
    _currentStageIndex = data.currentStageIndex;
    _animateStageChange = data.shouldAnimateStageChange;
    _completionDone = false;
    if (data.familiarQuestStages) {
        const auto& stages = *data.familiarQuestStages;
        for (size_t i = 0; i < stages.size(); ++i) {
            FamiliarQuestStageView* view = StageView(static_cast<int>(i));
            // Stages beyond the available views are skipped.
            if (!view) continue;
            const FamiliarQuestStageData& stage = stages[i];
            view->Setup(stage);
            const int index = static_cast<int>(i);
            // Collected is tested before completed, so a current stage with both flags shows as
            // collected. With current index 2 of four, stages 0 and 1 are collected, stage 2
            // follows its flags and stage 3 is locked.
            if (index < _currentStageIndex || (index == _currentStageIndex && stage.isCollected))
                view->SetupViewAsCollected();
            else if (index == _currentStageIndex && stage.isCompleted)
                view->SetupViewAsCompleted();
            else if (index == _currentStageIndex)
                view->SetupViewAsInProgress();
            else
                view->SetupViewAsLocked();
        }
    }
    PrepareAnimation();
    // Stays locked until the completion step unlocks it, or until a failure in the path or the
    // completion step does.
    SetCloseInteractable(false);
}

void FamiliarQuestWindow::PrepareAnimation() {
    if (_pathImage) _pathImage->setFillAmount(0);
    // Zero in x and y hides a stop while its node stays active; the path tween later scales it
    // back to 1.
    for (const auto& view : _familiarQuestStageViews)
        if (view) view->node().setLocalScale(platform::Vector3{0, 0, 1});
}

void FamiliarQuestWindow::SetCloseInteractable(bool interactable) {
    if (closeButton()) closeButton()->setInteractable(interactable);
}

task::Task<void> FamiliarQuestWindow::OnSetupDone() { return PlayOpening(Ref<FamiliarQuestWindow>(this)); }

// The Ref is taken by value, so the coroutine keeps its own copy across the wait.
task::Task<void> FamiliarQuestWindow::PlayOpening(Ref<FamiliarQuestWindow> self) {
    co_await self->BaseSetupDone();
    if (!self) co_return;
    // The path plays after the window is open; opening does not wait for it.
    Core::DebugExtension::ForgetWithReport(PlayPathAnimation(self));
}

task::Task<void> FamiliarQuestWindow::PlayPathAnimation(Ref<FamiliarQuestWindow> self) {
    if (!self) co_return;
    try {
        const size_t count = self->_familiarQuestStageViews.size();
        // An empty tween marks a stop that has not popped yet.
        self->_stagePops.assign(count, platform::tween::Tween{});
        // Shared because the tween's getter and setter are separate closures that must see the
        // same value.
        auto progress = std::make_shared<float>(0.f);
        FamiliarQuestWindow* window = self.get();
        self->_pathTween = platform::tween::To<float>(
            window, [progress] { return *progress; },
            [window, progress, count](float value) {
                *progress = value;
                if (window->_pathImage) window->_pathImage->setFillAmount(value);
                // One update can pass several triggers, so all stops are tested each time. With
                // four stops the path reaches the first at about 0.14 s and the last at about 0.56
                // s of its 0.7 s.
                for (size_t i = 0; i < count; ++i) {
                    // Each stop pops up as the path reaches it: 0.2, 0.4, 0.6, 0.8 of the way for four.
                    const float trigger = static_cast<float>(i + 1) / static_cast<float>(count + 1);
                    FamiliarQuestStageView* view = window->_familiarQuestStageViews[i].get();
                    if (!view || trigger > value || window->_stagePops[i]) continue;
                    window->_stagePops[i] = platform::tween::DOScale(&view->node(), 1.f, kStagePopSeconds)
                                                .SetEase(platform::tween::Ease::OutBack)
                                                .SetLink(&view->node());
                }
            },
            1.f, kPathSeconds);
        self->_pathTween.SetEase(platform::tween::Ease::Linear).SetLink(&self->node());
        co_await platform::tween::AsTask(self->_pathTween, self->lifetimeToken());
    } catch (const task::OperationCanceledException&) {
        // Cancelled through the window's lifetime token, so the completion step is not started.
        co_return;
    } catch (const std::exception& e) {
        platform::Log::Error("[FamiliarQuestWindow] the path animation failed: {}", e.what());
        // The completion step is skipped on this route, so the button has to be unlocked here.
        if (self) self->SetCloseInteractable(true);
        co_return;
    }
    if (!self) co_return;
    Core::DebugExtension::ForgetWithReport(RunCompletionStep(self));
}

task::Task<void> FamiliarQuestWindow::RunCompletionStep(Ref<FamiliarQuestWindow> self) {
    if (!self) co_return;
    const int next = self->_currentStageIndex + 1;
    // Counts views, not stages in the data. With four views and current index 3, next is 4: the
    // reveal and the last tooltip are skipped, but the grant and the service call still run.
    const int count = static_cast<int>(self->_familiarQuestStageViews.size());
    if (!self->_animateStageChange) {
        self->SetCloseInteractable(true);
        if (FamiliarQuestStageView* view = self->StageView(self->_currentStageIndex)) view->ShowStageTooltip();
        self->_completionDone = true;
        co_return;
    }
    // Carries a failure out of the handler, so that the window can be unlocked before the
    // exception goes on.
    std::exception_ptr failure;
    try {
        const task::CancellationToken token = self->lifetimeToken();
        // Also lets the pops finish: the last stop starts before the path ends and needs 0.4 s,
        // less than this half second.
        co_await task::Delay(kBeforeCompleteMilliseconds, token);
        if (!self) co_return;
        if (FamiliarQuestStageView* view = self->StageView(self->_currentStageIndex)) {
            co_await view->AnimateStageComplete();
            if (!self) co_return;
        }
        // The local copy keeps the grant service alive during the wait. It is optional, and
        // without it the change continues with no grant.
        if (auto grants = self->_grantRewardService)
            co_await grants->GrantPromisedRewardsIfExist(true, std::string(kRewardSourceId), false, -1);
        if (!self) co_return;
        if (next < count) {
            co_await task::Delay(kBetweenStagesMilliseconds, token);
            if (!self) co_return;
            if (FamiliarQuestStageView* view = self->StageView(next)) co_await view->AnimateStageReveal();
            if (!self) co_return;
        }
        // The service may outlive the window; hold it for the change.
        std::shared_ptr<IFamiliarQuestService> service = self->_familiarQuestService;
        if (service) co_await service->CompleteStageChangeSequence();
        if (!self) co_return;
        // The service has finished the change by now, so closing during the remaining pause loses
        // only the tooltip.
        self->SetCloseInteractable(true);
        self->_completionDone = true;
        if (next < count) {
            co_await task::Delay(kBetweenStagesMilliseconds, token);
            if (!self) co_return;
            if (FamiliarQuestStageView* view = self->StageView(next)) view->ShowStageTooltip();
        }
    } catch (const task::OperationCanceledException&) {
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A stage change that failed must not leave the player locked in the window.
        if (self) {
            self->SetCloseInteractable(true);
            self->_completionDone = true;
        }
        // Rethrown even if the window is gone, so that the failure reaches ForgetWithReport, which
        // started this task.
        std::rethrow_exception(failure);
    }
}

bool RegisterFamiliarQuestComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<FamiliarQuestWindow>("FamiliarQuestWindow");
    // Register stands before "&& ok" so that an earlier failure does not short-circuit the later
    // registrations.
    ok = registry.Register<FamiliarQuestStageView>("FamiliarQuestStageView") && ok;
    ok = registry.Register<FamiliarQuestBadge>("FamiliarQuestBadge") && ok;
    ok = registry.Register<FamiliarQuestOrderBadge>("FamiliarQuestOrderBadge") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Quests
