/*
 * Runs a single question through the shared confirmation window and tracks it with _isPending.
 * TryOpen stores the answer callback, disables board input and opens the window; the button runs
 * the callback through HandleConfirm, while the window service's close event ends the question and
 * enables input again. Both callbacks reach the prompt through a weak handle, so they do nothing
 * once it is destroyed.
 */
#include "events/mini_merge/collect/MiniMergeConfirmationPrompt.h"

#include "core/input/EInputGroup.h"
#include "core/input/EInputGroupState.h"
#include "core/input/IInteractionService.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {
const std::type_index WINDOW_TYPE = Core::WindowKey<Core::ConfirmationWindowData>();
}

MiniMergeConfirmationPrompt::MiniMergeConfirmationPrompt(std::shared_ptr<Core::IWindowService> windowService,
                                                         std::shared_ptr<Core::Input::IInteractionService> fieldInteraction)
    : _windowService(std::move(windowService)), _fieldInteraction(fieldInteraction),
      _self(std::make_shared<MiniMergeConfirmationPrompt*>(this)) {
    // Without a window service there is no close event to follow, and TryOpen refuses every
    // question.
    if (!_windowService) return;
    std::weak_ptr<MiniMergeConfirmationPrompt*> self = _self;
    _windowCloseSub = _windowService->onWindowCloseRx().Subscribe([self](const std::type_index& type) {
        if (type != WINDOW_TYPE) return;
        if (auto prompt = self.lock()) (*prompt)->HandleWindowClosed();
    });
}

MiniMergeConfirmationPrompt::~MiniMergeConfirmationPrompt() {
    Dispose();
    // Dropping the only strong handle makes every lock in the window's callbacks fail from here
    // on, so none of them can reach the destroyed object.
    _self.reset();
}

bool MiniMergeConfirmationPrompt::TryOpen(const std::string& header, const std::string& description, const platform::render::Sprite* icon,
                                          const std::string& buttonText, std::function<bool()> onConfirm, const std::string& openSource) {
    if (!_windowService || !CanOpen(_isDisposed, _isPending, _windowService->openWindowsRx().Contains(WINDOW_TYPE))) return false;
    // The pending state is set before OpenFor, so a close reported while the window is still
    // opening finds it and gives the input back.
    _isPending = true;
    _pendingConfirm = std::move(onConfirm);
    SetBoardInput(false, "MiniMergeConfirmationPrompt.open(" + openSource + ")");
    std::weak_ptr<MiniMergeConfirmationPrompt*> self = _self;
    Core::ConfirmationWindowData data(description,
                                      {Core::ConfirmationAction(buttonText, Core::EConfirmationActionStyle::Positive,
                                                                [self] {
                                                                    auto prompt = self.lock();
                                                                    return prompt ? (*prompt)->HandleConfirm() : true;
                                                                })},
                                      header, icon, {}, true);
    Core::DebugExtension::ForgetWithReport(_windowService->OpenFor(std::move(data), openSource));
    return true;
}

bool MiniMergeConfirmationPrompt::HandleConfirm() {
    // A press that comes after the question has closed or the prompt is disposed returns true
    // without running any answer.
    if (!_isPending || _isDisposed || !_pendingConfirm) return true;
    return _pendingConfirm();
}

void MiniMergeConfirmationPrompt::HandleWindowClosed() {
    // The close event is matched by window type only, so it also arrives for confirmation windows
    // opened elsewhere; those must not touch the board's input.
    if (!_isPending) return;
    _isPending = false;
    _pendingConfirm = nullptr;
    SetBoardInput(true, "MiniMergeConfirmationPrompt.closed");
}

void MiniMergeConfirmationPrompt::SetBoardInput(bool enabled, const std::string& source) {
    // The interaction service is held weakly, and the switch is skipped if it has already gone.
    if (auto interaction = _fieldInteraction.lock())
        interaction->SetInputGroupState(Core::Input::EInputGroup::NonUi,
                                        enabled ? Core::Input::EInputGroupState::Enabled : Core::Input::EInputGroupState::Disabled, source);
}

void MiniMergeConfirmationPrompt::Dispose() {
    if (_isDisposed) return;
    // The answer is cleared first, so closing the window from here can't run it.
    _pendingConfirm = nullptr;
    _isDisposed = true;
    // This runs while _isPending is still true and the subscription still alive, so a close event
    // raised during the call passes through HandleWindowClosed and enables board input. Clearing
    // either one earlier would make that event go unnoticed.
    if (_isPending && _windowService) _windowService->CloseFor(WINDOW_TYPE, "mini_merge_scene_teardown");
    _isPending = false;
    _windowCloseSub.Dispose();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
