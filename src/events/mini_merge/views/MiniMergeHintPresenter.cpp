/*
 * Decides when the hint service may show the board's idle hints and restarts their quiet time on
 * activity. Initialize makes the hints, adds two conditions that must hold, and subscribes to
 * carried and focused items, the binder's signal and window traffic; these all end in Cooldown. A
 * separate subscription turns a generator's no-space result into a message above it, translating
 * the position from the board's camera to the main one. Dispose takes the conditions and
 * subscriptions back.
 */
#include "events/mini_merge/views/MiniMergeHintPresenter.h"

#include "core/input/EInputGroupState.h"
#include "core/input/IInteractionService.h"
#include "mini_merge/model/IReadOnlyMiniMergeFieldState.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "merge_field/model/HexCoordinates.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/HintService.h"
#include "orders/hints/IHintMessageService.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/OrthographicCamera.h"
#include "platform/rx/Timers.h"
#include "platform/view/Camera.h"

#include <algorithm>
#include <any>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Board = Orchardy::Scripts::MiniMerge;

MiniMergeHintPresenter::MiniMergeHintPresenter(std::shared_ptr<Orders::HintService> hintService,
                                               std::shared_ptr<Orders::IHintServiceBinder> binder,
                                               std::shared_ptr<const Board::IReadOnlyMiniMergeFieldState> fieldState,
                                               Board::MiniMergeFieldView* fieldView, std::shared_ptr<Core::Input::IInteractionService> fieldInput,
                                               std::shared_ptr<Core::IWindowService> windowService)
    : _hintService(std::move(hintService)), _binder(std::move(binder)), _fieldState(std::move(fieldState)), _fieldView(fieldView),
      _fieldInput(fieldInput), _windowService(std::move(windowService)) {}

void MiniMergeHintPresenter::Initialize() {
    // Without a hint service or a field view nothing is set up, the board-full message included.
    if (!_hintService || !_fieldView.get()) return;
    // The view travels as a std::any holding a plain MiniMergeFieldView pointer, the exact type
    // the binder casts back to.
    _hintService->CreateHintsFor<Board::MiniMergeFieldView>({std::any(_fieldView.get())});
    _hintService->SetRepeatCooldown(REPEAT_COOLDOWN_SECONDS);
    _hintService->AddCondition(WINDOW_CONDITION, [this] { return _openWindowCount < 1; });
    // An input service that has gone counts as not interactive, so the condition fails instead of
    // letting hints through.
    _hintService->AddCondition(INTERACTIVE_CONDITION, [this] {
        auto input = _fieldInput.lock();
        return input && input->nonUiState() == Core::Input::EInputGroupState::Enabled;
    });
    // A carried item holds every hint off until it is dropped.
    rx::Interval(0)
        .Subscribe([this](int64_t) {
            // The cool-down is repeated on every tick while the item is held, so the quiet time
            // starts counting only after the drop.
            if (_fieldState && _fieldState->capturedItemRx().Value()) Cooldown(true);
        })
        .AddTo(_subscriptions);
    if (_fieldState)
        _fieldState->focusedItemRx()
            .AsObservable()
            .Subscribe([this](const auto& item) {
                // Only gaining focus counts; losing it leaves the quiet time running.
                if (item) Cooldown(false);
            })
            .AddTo(_subscriptions);
    if (_binder) _binder->onHintCooldown().Subscribe([this](const rx::Unit&) { Cooldown(true); }).AddTo(_subscriptions);
    if (_windowService) {
        _windowService->onWindowOpenRx()
            .Subscribe([this](const std::type_index&) {
                // A count, not a flag, because windows can stack: with two open, closing one
                // leaves 1 and hints stay blocked.
                ++_openWindowCount;
                Cooldown(true);
            })
            .AddTo(_subscriptions);
        _windowService->onWindowCloseRx()
            .Subscribe([this](const std::type_index&) {
                // A window opened before this subscription can close without having been counted.
                // Unclamped, that would leave -1, the next open would give 0, and hints would show
                // under that window.
                _openWindowCount = std::max(0, _openWindowCount - 1);
                Cooldown(true);
            })
            .AddTo(_subscriptions);
    }
    // Both are set by ReportBoardFull, which must therefore run before Initialize for this
    // subscription to exist.
    if (_fieldService && _messages)
        _fieldService->generatorTriggerStatusRx()
            .Subscribe([this](const auto& result) {
                // Other outcomes, and a no-space result that carries no item, show no message.
                if (result.second != Board::MiniMergeFieldService::EActionStatus::NoSpace || !result.first) return;
                const platform::Vector3 top = MergeField::HexCoordinatesExtension::GetOuterTop(result.first->coordinates);
                // The message panel sees world points through the screen's main camera: hand it the
                // point that shows where the board's camera shows the generator.
                platform::Vector3 at = top;
                // With no board camera the generator's world point is passed on unchanged.
                if (_boardCamera) {
                    const platform::Vector2 screen = _boardCamera->WorldToScreenPoint({top.x, top.y});
                    at = {screen.x, screen.y, 0};
                    if (platform::view::Camera* main = platform::view::Camera::main()) {
                        const platform::Vector2 world = main->camera().ScreenToWorldPoint(screen);
                        at = {world.x, world.y, 0};
                    }
                }
                _messages->ShowMessage(Orders::HintMessageData::FromWorldPos(BOARD_FULL, at, Orders::EHintMessageType::Error, -1));
            })
            .AddTo(_subscriptions);
    // Starts with a cool-down, so the first hint also waits for a quiet while.
    Cooldown(true);
}

// Only stores its arguments; the subscription that uses them is made in Initialize.
void MiniMergeHintPresenter::ReportBoardFull(std::shared_ptr<Board::MiniMergeFieldService> fieldService,
                                             std::shared_ptr<Orders::IHintMessageService> messages,
                                             const platform::render::OrthographicCamera* boardCamera) {
    _fieldService = std::move(fieldService);
    _messages = std::move(messages);
    _boardCamera = boardCamera;
}

// Every trigger passes through here, so the view is checked each time: it may be destroyed while
// the subscriptions are still live.
void MiniMergeHintPresenter::Cooldown(bool hideManual) {
    if (_hintService && _fieldView.get()) _hintService->CooldownHint(hideManual);
}

void MiniMergeHintPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // The conditions capture this object, and the shared hint service may live on, so they must
    // not stay registered.
    if (_hintService) {
        _hintService->RemoveCondition(WINDOW_CONDITION);
        _hintService->RemoveCondition(INTERACTIVE_CONDITION);
    }
    _subscriptions.Dispose();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
