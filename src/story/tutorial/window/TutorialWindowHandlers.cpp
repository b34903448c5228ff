/*
 * Runs the tutorial steps played on the interface: pressing a button, tapping anywhere, sliding a
 * page and briefly highlighting an order. A step raises its target, shows the message beside it,
 * makes the target interactive and then waits for the player. Since targets belong to other
 * windows, they are held through Refs and tested again after waits. Normal ends clean the
 * highlight and complete the step, while FailInteraction sorts a closing window from a real error
 * for the field steps too.
 */
#include "story/tutorial/window/TutorialWindow.h"

#include "platform/scene/FindActive.h"
#include "story/tutorial/window/UiHighlightHelperData.h"

#include "collections/slider/ISlider.h"
#include "ui/layout/RectTransformUtils.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/scene/Node.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAny.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <stdexcept>

namespace Orchardy::Scripts::Story {

namespace {

// The slide the step asks for: towards the next page.
constexpr platform::Vector2 kSlideToNextPage{-1, 0};

// Null in gives null out, so a failed lookup can be passed straight in and the caller makes a
// single check.
platform::ui::RectTransform* RectOf(platform::scene::Node* node) {
    return node ? node->GetComponent<platform::ui::RectTransform>() : nullptr;
}

platform::Vector3 CentreOf(const platform::ui::RectTransform& rect) {
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(rect);
    // A world rect at (10, 20), 8 wide and 4 high, gives (14, 22, 0).
    return {world.x + world.width / 2, world.y + world.height / 2, 0};
}

// An exception_ptr does not show its type, so it is rethrown and caught again. It must not be
// null; the handlers pass std::current_exception() from inside a catch block, where it is set.
bool IsCancellation(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const task::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

Collections::ISlider* SliderOn(platform::scene::Node& node) {
    Collections::ISlider* slider = nullptr;
    node.ForEachComponent<Collections::ISlider>([&slider](Collections::ISlider& found) {
        // Only the first slider found on the node is kept; the result stays null when there is
        // none.
        if (!slider) slider = &found;
    });
    return slider;
}

} // namespace

// Where the message and finger go: by the element the step names for that,
// else by the highlighted target.
platform::ui::RectTransform* TutorialWindow::PlacementRect(UiHighlightHelperData& had) const {
    platform::ui::RectTransform* rect = had.toHighlight ? RectOf(had.toHighlight->target()) : nullptr;
    const std::string& alignName = interactionData().targetToAlign;
    // The align target replaces the highlighted one only if an active node of that name exists and
    // has a rect; otherwise the highlighted target's rect stays in use.
    if (!alignName.empty())
        if (platform::ui::RectTransform* aligned = RectOf(platform::scene::FindActive(node().world(), alignName))) rect = aligned;
    if (!rect) throw std::runtime_error("TutorialWindow: the highlighted target has no rect to place the message by");
    return rect;
}

void TutorialWindow::FailInteraction(std::exception_ptr failure, const std::function<void()>& undo) {
    if (lifetimeToken().IsCancellationRequested()) {
        // The window is already going. Its going ended the wait: no failure,
        // the step just passes with the window.
        _closing = true;
        // Both tests are needed. A real error thrown while the window goes is still reported
        // below, and so is a cancellation that arrives while the window's own token is live.
        if (IsCancellation(failure)) {
            ResetAndCloseInteraction(undo);
            return;
        }
    }
    ReportAndClose(failure, undo);
}

// The control the step waits on went with its window (the how-to closed
// under the step, say): its click or slide can never come, and a blocker
// left up would hold the whole game. The step passes, as for a window
// closed from outside, and the raising is undone if the step asks for it.
void TutorialWindow::PassWithTargetGone(UiHighlightHelperData& had) {
    Core::DebugExtension::Log("TutorialWindow: " + interactionData().targetToInteract + " went before its interaction; the step passes");
    CleanHighlighterMess(had);
    CloseAndComplete(true);
}

// Highlights a button, explains it and completes on its click. The click is raced against the
// button's destruction, so the step cannot outlast the control it waits for.
task::Task<void> TutorialWindow::DoButtonInteraction() {
    UiHighlightHelperData had(pristineStore());
    try {
        co_await HighlightUiInCamSpaceCanvas(had, true);
        co_await ShowHintMessage(*PlacementRect(had), _READ_MESSAGE_DELAY_SEC);
        MakeUiInCamSpaceCanvasInteractive(had);
        platform::scene::Ref<platform::ui::Button> button(had.toInteract->target()->GetComponent<platform::ui::Button>());
        if (!button) throw std::runtime_error("TutorialWindow: " + interactionData().targetToInteract + " is no button");
        // The button stays disabled until it has finished appearing and the finger is placed, so a
        // click cannot land before the step listens for it.
        button->setInteractable(false);
        // A button still below the appearing scale is growing in, and its centre would be read too
        // early; one at full size skips the delay.
        if (button->node().lossyScale().x < _APPEARING_SCALE) co_await task::Delay(_APPEARING_WAIT_MS, lifetimeToken());
        if (!button) throw std::runtime_error("TutorialWindow: the button went while it appeared");
        ShowTapAnimation(CentreOf(*button->node().GetComponent<platform::ui::RectTransform>()));
        button->setInteractable(true);
        task::Task<rx::Unit> clicked = Core::ReactiveEx::NextAsync(button->OnClickAsObservable(), lifetimeToken());
        // The lambda copies the Ref, which turns false when the button is destroyed, so the check
        // needs nothing from the button itself.
        task::Task<void> gone = task::WaitUntil([button] { return !button; }, lifetimeToken());
        const int first = co_await task::WhenAny(clicked, gone);
        // WhenAny gives the position of the task that finished first: 0 for the click, 1 for the
        // button's disappearance.
        if (first == 1) {
            PassWithTargetGone(had);
            co_return;
        }
        CleanHighlighterMess(had);
        CloseAndComplete(true);
    } catch (const task::OperationCanceledException&) {
        co_return;
    } catch (...) {
        FailInteraction(std::current_exception(), [this, &had] { CleanHighlighterMess(had); });
    }
}

// Works with or without a target. With one, the message is placed by the highlighted element;
// without one, the blocker is simply switched on and the window's own rect is used.
task::Task<void> TutorialWindow::DoTapAnywhereInteraction() {
    UiHighlightHelperData had(pristineStore());
    try {
        const bool hasTarget = !interactionData().target().empty();
        if (hasTarget) {
            co_await HighlightUiInCamSpaceCanvas(had, true);
        } else if (_uiBlocker) {
            _uiBlocker->SetActive(true);
        }
        platform::ui::RectTransform* placement = hasTarget ? RectOf(had.toHighlight->target()) : RectOf(&node());
        if (!placement) throw std::runtime_error("TutorialWindow: nothing to place the message by");
        co_await ShowHintMessage(*placement, _READ_MESSAGE_DELAY_SEC);
        if (!_tapAnywhereButton) throw std::runtime_error("TutorialWindow: the template has no tap-anywhere button");
        // Switched on after the message, so the tap that ends the step cannot come before it has
        // been shown.
        _tapAnywhereButton->node().SetActive(true);
        co_await Core::ReactiveEx::NextAsync(_tapAnywhereButton->OnClickAsObservable(), lifetimeToken());
        CleanHighlighterMess(had);
        CloseAndComplete(true);
    } catch (...) {
        FailInteraction(std::current_exception(), [this, &had] { CleanHighlighterMess(had); });
    }
}

// Waits for a slide towards the next page, with a finger hint that appears only if the player
// hesitates. The slider is disabled during the preparation and enabled once the slide is being
// listened for.
task::Task<void> TutorialWindow::DoSlideLeftInteraction() {
    UiHighlightHelperData had(pristineStore());
    try {
        co_await HighlightUiInCamSpaceCanvas(had, true);
        platform::ui::RectTransform* placement = PlacementRect(had);
        platform::scene::Ref<platform::ui::RectTransform> placementRef(placement);
        if (!interactionData().message.empty()) co_await ShowHintMessage(*placement, _READ_MESSAGE_DELAY_SEC);
        MakeUiInCamSpaceCanvasInteractive(had);
        Collections::ISlider* slider = SliderOn(*had.toInteract->target());
        if (!slider) throw std::runtime_error("TutorialWindow: " + interactionData().targetToInteract + " is no page slider");
        // The slider is reached through a plain interface pointer that cannot tell when its object
        // is gone, so its node is watched in its place.
        platform::scene::Ref<platform::scene::Node> sliderNode(had.toInteract->target());
        slider->setInteractable(false);
        if (slider->transform().node().lossyScale().x < _APPEARING_SCALE)
            co_await task::Delay(_APPEARING_WAIT_MS, lifetimeToken());
        if (!placementRef || !sliderNode) throw std::runtime_error("TutorialWindow: the slider went while it appeared");
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*placementRef);
        // The rebuild and the two frames let the layout settle before the finger's position is
        // computed from the rect.
        co_await task::DelayFrame(2, lifetimeToken());
        if (!placementRef || !sliderNode) throw std::runtime_error("TutorialWindow: the slider went");

        platform::Vector3 fingerAt;
        if (_indexFinger)
            Core::RectTransformUtils::AlignmentToPosition(*_indexFinger, *placementRef, interactionData().alignment, fingerAt);
        // The match is exact: (-1, 0) ends the wait, while a slide reported as (1, 0) is ignored
        // and the player can try again.
        auto toNextPage = [](const platform::Vector2& direction) { return direction == kSlideToNextPage; };
        task::Task<platform::Vector2> slid = Core::ReactiveEx::UntilAsync<platform::Vector2>(
            slider->onSlideStart(), toNextPage, lifetimeToken());
        slider->setInteractable(true);
        // The hint runs beside the wait and is not awaited, so its delay never holds up a slide
        // already made. It shares the slide's task to learn whether that has happened.
        Core::DebugExtension::ForgetWithReport(HintSlideLater(slid, fingerAt));
        task::Task<void> gone = task::WaitUntil([sliderNode] { return !sliderNode; }, lifetimeToken());
        const int first = co_await task::WhenAny(slid, gone);
        if (first == 1) {
            PassWithTargetGone(had);
            co_return;
        }
        CleanHighlighterMess(had);
        CloseAndComplete(true);
    } catch (const task::OperationCanceledException&) {
        co_return;
    } catch (...) {
        FailInteraction(std::current_exception(), [this, &had] { CleanHighlighterMess(had); });
    }
}

// Players who already know to slide never see the hint.
task::Task<void> TutorialWindow::HintSlideLater(task::Task<platform::Vector2> slid, platform::Vector3 fingerAt) {
    try {
        co_await task::Delay(_SLIDE_HINT_DELAY_MS, lifetimeToken());
    } catch (const task::OperationCanceledException&) {
        co_return;
    }
    if (!slid.IsCompleted() && !lifetimeToken().IsCancellationRequested()) ShowSlideAnimation(fingerAt, kSlideToNextPage);
}

// Needs no action from the player: the highlight, if a target is named, is cleaned up after one
// frame and the step completes.
task::Task<void> TutorialWindow::DoOrderHighlight() {
    UiHighlightHelperData had(pristineStore());
    try {
        if (!interactionData().targetToHighlight.empty()) co_await HighlightUiInCamSpaceCanvas(had, false);
        co_await task::NextFrame(lifetimeToken());
        CleanHighlighterMess(had);
        CloseAndComplete(true);
    } catch (...) {
        FailInteraction(std::current_exception(), [this, &had] { CleanHighlighterMess(had); });
    }
}

} // namespace Orchardy::Scripts::Story
