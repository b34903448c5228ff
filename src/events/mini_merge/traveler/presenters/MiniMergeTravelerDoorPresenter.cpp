/*
 * Places a stage's door on the board and takes it from locked to open to the move to the next
 * stage. Initialize checks the run's stage data, places the door and subscribes to its signals.
 * From then on the unlock signal starts the key animation, the impact signal pushes items away,
 * and a tap opens either the travel question or a hint. A confirmed answer commits the next stage
 * first, then plays the overlay, and last asks for the reload. Two shared flags, unlock shown and
 * travelling, help decide what a tap does.
 */
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerDoorPresenter.h"

#include "analytics/messages/special_event/MiniMergeStageCompletedAnalyticMessage.h"
#include "core/audio/ISoundService.h"
#include "events/mini_merge/collect/MiniMergeConfirmationPrompt.h"
#include "events/mini_merge/overlay/MiniMergeOverlayHandoff.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStageAdvancer.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"
#include "events/mini_merge/traveler/presenters/MiniMergeTravelerNewItemPresenter.h"
#include "events/mini_merge/traveler/stage/MiniMergeKeyUnlockOverlay.h"
#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelOverlay.h"
#include "merge_field/model/HexCoordinates.h"
#include "mini_merge/input/MiniMergeFieldInteraction.h"
#include "mini_merge/input/MiniMergeWorldTapTargets.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/scene/MiniMergeCamera.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeGridView.h"
#include "mini_merge/views/MiniMergeItemView.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/input/Collider2D.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Node.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/view/Camera.h"

#include <cmath>
#include <limits>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

using Orchardy::Scripts::MergeField::ECellState;
using Orchardy::Scripts::MergeField::HexCoordinates;

constexpr const char* TAG = "[MiniMergeTravelerDoorPresenter]";

} // namespace

MiniMergeTravelerDoorPresenter::MiniMergeTravelerDoorPresenter(Dependencies dependencies) : _d(std::move(dependencies)) {}

// Dispose alone leaves _owner running, so flows that outlived an earlier Dispose are ended here,
// before the members they use go away.
MiniMergeTravelerDoorPresenter::~MiniMergeTravelerDoorPresenter() {
    Dispose();
    _owner.Cancel();
}

void MiniMergeTravelerDoorPresenter::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    _subscriptions.Dispose();
    _lifetime.Cancel();
}

platform::Vector3 MiniMergeTravelerDoorPresenter::EvaluateDoorWorldPosition(std::pair<int, int> doorOffset) {
    return HexCoordinates::ToPosition(HexCoordinates::FromOffsetCoordinates(doorOffset.first, doorOffset.second));
}

bool MiniMergeTravelerDoorPresenter::IsPromptPending() const { return _d.prompt && _d.prompt->isPending(); }

void MiniMergeTravelerDoorPresenter::Initialize() {
    MiniMergeTravelerEvent* run = _d.run.get();
    if (!run || !run->hasNextStage()) return;
    const std::string eventId = run->eventId();
    const int stage = run->currentStage();
    const auto doorOffset = run->currentStageDoorPosition();
    if (!doorOffset) {
        platform::Log::Error("{} '{}': no stages row for stage {} — the board has no door.", TAG, eventId, stage);
        return;
    }
    const auto keyItemId = run->currentStageKeyItemId();
    if (!keyItemId || keyItemId->empty()) {
        platform::Log::Error("{} '{}': stage {} has a door but no keyItemId — no key can ever be earned, so the door is not shown. Fix the "
                             "stages tab.",
                             TAG, eventId, stage);
        return;
    }
    // A door cell in another state is only logged, and the door is still placed. Without a field
    // state, or without a cell at the offset, the check is skipped.
    const auto* doorCell = _d.fieldState ? _d.fieldState->TryGetCellByOffset(*doorOffset) : nullptr;
    if (doorCell && doorCell->stateReactive() != ECellState::Removed)
        platform::Log::Error("{} '{}': the stage {} door cell ({}, {}) is not Removed in the field data — the door and the cell would both "
                             "take every tap.",
                             TAG, eventId, stage, doorOffset->first, doorOffset->second);
    if (!TryPlaceDoor(EvaluateDoorWorldPosition(*doorOffset))) return;

    MiniMergeStageDoorWorldView* door = _door.get();
    // The board may open with the key already earned. The door then starts unlocked and the unlock
    // counts as shown, so a tap leads to the question without waiting for a key animation.
    const bool hasKey = run->hasKeyRx().Value();
    _isUnlockShown = hasKey;
    door->SetLocked(!hasKey);
    if (_d.newItemPresenter)
        _d.newItemPresenter->doorUnlockDue().Subscribe([this](const rx::Unit&) { HandleDoorUnlockDue(); }).AddTo(_subscriptions);
    // The first tap passes and others within half a second of it are dropped: of taps at 0, 0.3
    // and 0.6 seconds the middle one is lost.
    door->tapped().ThrottleFirst(_TAP_GUARD_SECONDS).Subscribe([this](const rx::Unit&) { HandleDoorTap(); }).AddTo(_subscriptions);
    door->impacted().Subscribe([this](const rx::Unit&) { HandleDoorImpact(); }).AddTo(_subscriptions);
}

bool MiniMergeTravelerDoorPresenter::TryPlaceDoor(platform::Vector3 worldPosition) {
    MiniMergeStageDoorWorldView* door = _d.door.get();
    if (!door) {
        platform::Log::Error("{} the scene has no stage door prop (MiniMergeSceneInstaller._stageDoor) — the stage cannot be left.", TAG);
        return false;
    }
    if (!door->node().GetComponentInChildren<platform::input::Collider2D>(true))
        platform::Log::Error("{} the door '{}' has no 2D collider, so it cannot be tapped: add a hexagonal polygon collider to it.", TAG,
                             door->node().name());
    // The depth is relative to the grid: a grid at z 2 puts the door at 1.5, and without a grid it
    // stands at -0.5.
    const float gridZ = _d.grid ? _d.grid->node().position().z : 0.0f;
    door->node().setPosition({worldPosition.x, worldPosition.y, gridZ + _WORLD_DOOR_Z});
    door->node().SetActive(true);
    _door = door;
    return true;
}

void MiniMergeTravelerDoorPresenter::Play(const char* clip) {
    if (_d.sounds) _d.sounds->Play(clip);
}

void MiniMergeTravelerDoorPresenter::HandleDoorUnlockDue() {
    if (_isDisposed) return;
    task::Forget(PlayKeyUnlockAsync(_owner.Token()));
}

// Collects the door's look and the key icon, then lets the overlay fly the key; if either of them
// or the overlay is missing, the door opens without the flight. During the flight the callbacks do
// the rest: the lift holds the bar's key marker, and the touch starts the door's opening.
task::Task<void> MiniMergeTravelerDoorPresenter::PlayKeyUnlockAsync(task::Lifetime) {
    try {
        MiniMergeStageDoorWorldView* door = _door.get();
        MiniMergeTravelerItemsBar* bar = _d.itemsBar.get();
        MiniMergeKeyUnlockOverlay* overlay = _d.keyUnlockOverlay.get();
        MiniMergeKeyUnlockOverlayData data;
        const bool hasDoorLook = door && door->TryGetLockedLook(data.doorSprite, data.doorWorldBounds);
        const bool hasKeyIcon = bar && bar->TryGetKeyMarkerIcon(data.keySprite, data.keyFromWorld);
        if (!hasDoorLook || !hasKeyIcon || !overlay) {
            // Nothing to fly from or to: the gate opens in place.
            if (bar) bar->HoldKeyMarker();
            Play("WhooshClip");
            if (door) co_await door->PlayUnlock();
        } else {
            overlay->Setup(data);
            // The callback keeps a scene reference instead of the raw pointer, because the bar may
            // be gone by the time the key lifts.
            const platform::scene::Ref<MiniMergeTravelerItemsBar> barRef = _d.itemsBar;
            auto onKeyLift = [barRef] {
                if (MiniMergeTravelerItemsBar* held = barRef.get()) held->HoldKeyMarker();
            };
            auto onKeyTouch = [this] { HandleKeyTouch(); };
            co_await overlay->PlayAsync(onKeyLift, onKeyTouch);
        }
    } catch (const task::OperationCanceledException&) {
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
    // Reached after success, cancellation and a reported exception alike. If a failed animation
    // left the flag unset, a player with the key would get the locked hint on every tap and could
    // not leave the stage.
    _isUnlockShown = true;
}

void MiniMergeTravelerDoorPresenter::HandleKeyTouch() {
    MiniMergeStageDoorWorldView* door = _door.get();
    if (!door) return;
    Play("DoorKnob1");
    Play("WhooshClip");
    // Not awaited, because this runs inside the overlay's callback; the overlay goes on while the
    // door opens.
    task::Forget(door->PlayUnlock());
}

// Only items in Open or Special cells count, so those in other cells are neither pushed by the
// impact nor handed to the travel overlay. Without a field state or field view the result is
// empty. The pointers are not owned.
std::vector<Orchardy::Scripts::MiniMerge::MiniMergeItemView*> MiniMergeTravelerDoorPresenter::CollectOpenCellItemViews() const {
    std::vector<Orchardy::Scripts::MiniMerge::MiniMergeItemView*> views;
    Orchardy::Scripts::MiniMerge::MiniMergeFieldView* field = _d.field.get();
    if (!_d.fieldState || !field) return views;
    for (const auto& cell : _d.fieldState->cells()) {
        if (!cell || !cell->hasItem()) continue;
        const ECellState state = cell->stateReactive();
        if (state != ECellState::Open && state != ECellState::Special) continue;
        if (auto* view = (*field)[cell->index()]) views.push_back(view);
    }
    return views;
}

void MiniMergeTravelerDoorPresenter::HandleDoorImpact() {
    MiniMergeStageDoorWorldView* door = _door.get();
    if (!door) return;
    Play("StarlightCupProgressClip");
    const platform::Vector3 at = door->node().position();
    for (auto* view : CollectOpenCellItemViews()) {
        const platform::Vector3 p = view->node().position();
        const float dx = p.x - at.x, dy = p.y - at.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // An item exactly at the door has no direction, and dividing by its zero distance would
        // give invalid numbers.
        if (d < std::numeric_limits<float>::min()) continue;
        const float strength = door->punchStrength();
        // The push points away from the door and is equally strong at any distance: an item at
        // offset (3, 4) has d = 5, so a strength of 0.5 gives (0.3, 0.4). The distance only sets
        // the delay.
        platform::tween::DOPunchPosition(&view->node(), {dx / d * strength, dy / d * strength, 0}, door->punchDuration(), 1, 0)
            .SetDelay(door->EvaluateRingArrival(d))
            .SetLink(&view->node());
    }
}

void MiniMergeTravelerDoorPresenter::HandleDoorTap() {
    if (_isTravelling || _isDisposed) return;
    Play("ClickClip");
    MiniMergeStageDoorWorldView* door = _door.get();
    if (_d.run && _d.run->hasKeyRx().Value() && _isUnlockShown) {
        if (_d.prompt)
            _d.prompt->TryOpen(_CONFIRM_HEADER, _CONFIRM_DESCRIPTION, nullptr, _CONFIRM_BUTTON, [this] { return HandleAdvanceConfirmed(); },
                               _OPEN_SOURCE);
        return;
    }
    // Also covers the moment between the key merge and the gate's opening.
    if (_d.hints && door)
        _d.hints->ShowMessage(Orders::HintMessageData::FromWorldPos(_LOCKED_HINT, Orchardy::Scripts::MiniMerge::MiniMergeWorldTapTargets::EvaluateTapAreaTop(*door),
                                                                    Orders::EHintMessageType::Error, _HINT_SECONDS));
}

bool MiniMergeTravelerDoorPresenter::HandleAdvanceConfirmed() {
    if (_isDisposed) return true;
    // Set before the flow starts, because the flow first waits for the prompt to close and taps
    // must be ignored during that wait.
    _isTravelling = true;
    if (_d.newItemPresenter) _d.newItemPresenter->StopPresenting();
    task::Forget(PlayTravelAsync(_owner.Token()));
    return true;
}

// Must run after the commit, when the run already stands at the next stage, so the completed one
// is one less. On leaving stage 2, currentStage gives 3 and the message carries 2.
void MiniMergeTravelerDoorPresenter::ReportTravel() {
    if (!_d.run) return;
    rx::MessageBroker& broker = *_d.broker;
    const std::string configId = _d.run->configId();
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::MiniMergeStageCompletedAnalyticMessage(
        configId.empty() ? Analytics::AnalyticMessages::NullableString{} : Analytics::AnalyticMessages::NullableString{configId},
        _d.run->currentStage() - 1, _d.run->hoursFromStart()));
}

// Runs in a fixed order: wait for the prompt to close, block input, commit, report, animate,
// reload. The commit comes before the animation, so the run has already advanced if the animation
// fails or is cut short.
task::Task<void> MiniMergeTravelerDoorPresenter::PlayTravelAsync(task::Lifetime) {
    const task::CancellationToken token = _lifetime.Token();
    try {
        co_await task::WaitUntil([this] { return !IsPromptPending(); }, token);
        if (_d.interaction) _d.interaction->SetActive(false, _TRAVEL_INPUT_SOURCE);
        if (!_d.advancer || !_d.advancer->TryCommitAdvance()) {
            // Without a commit the stage stays as it is, so input comes back under the same source
            // and the door can be tapped again.
            if (_d.interaction) _d.interaction->SetActive(true, _TRAVEL_INPUT_SOURCE);
            _isTravelling = false;
            co_return;
        }
        ReportTravel();
        try {
            if (MiniMergeTravelOverlay* overlay = _d.travelOverlay.get()) {
                MiniMergeTravelOverlayData data;
                for (auto* view : CollectOpenCellItemViews()) data.items.emplace_back(&view->node());
                data.door = _door;
                if (auto* camera = _d.camera.get()) data.camera = camera->node().GetComponent<platform::view::Camera>();
                overlay->Setup(data);
                Play("MagicWindowWhooshClip");
                co_await overlay->PlayAsync();
            }
            const auto handoff = _d.run ? _d.run->overlayHandoff() : nullptr;
            if (handoff && handoff->coverWithWhite) co_await handoff->coverWithWhite();
        } catch (const task::OperationCanceledException&) {
            // A cancellation goes on to the outer handler and skips the reload, while any other
            // failure is reported and the reload still follows.
            throw;
        } catch (const std::exception& e) {
            // The next stage is already the run's: the board still has to reload.
            Core::DebugExtension::ReportException(e);
        }
        // Neither the overlay nor the white cover is given the token, so a Dispose during them is
        // noticed only here.
        if (!_isDisposed && !token.IsCancellationRequested()) _d.advancer->RequestReload();
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
