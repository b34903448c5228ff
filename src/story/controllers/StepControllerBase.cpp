/*
 * Runs the shared course of a story step around the Execute of each kind. An awaited step stores
 * its callbacks, closes input, prepares, applies its input condition, executes and then reports
 * completion; other steps execute and complete within the call. Construct must come first for
 * awaited steps, as they need the input blocker.
 */
#include "story/controllers/StepControllerBase.h"

#include "story/engine/StepData.h"

#include "core/input/IInteractionBlockerService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"

#include <stdexcept>

namespace Orchardy::Scripts::Story::StepControllers {

using Core::Input::EInputGroup;
using Core::Input::EInputGroupState;

StepControllerBase::~StepControllerBase() = default;

void StepControllerBase::Construct(di::Resolver& resolver) {
    _interactionBlockerService = resolver.Resolve<Core::Input::IInteractionBlockerService>();
}

void StepControllerBase::RunExecution(Action onComplete, Action onPrepared, Action onCallbackCached,
                                      FailureAction onFailed) {
    // A step that isn't awaited leaves input alone and uses neither the prepared nor the failure
    // callback; its exceptions go straight to the caller.
    if (!isAwaitable()) {
        Execute({});
        if (onComplete) onComplete();
        return;
    }
    // Stored before preparation starts, because PrepareExecution may call back at once.
    _onCompleteCallback = std::move(onComplete);
    _onPreparedCallback = std::move(onPrepared);
    _onFailedCallback = std::move(onFailed);
    if (onCallbackCached) onCallbackCached();
    _isExecuting = true;
    // Built before BlockAnyInput, which puts it in its source string.
    _name = std::string(typeName()) + ". stepId: " + baseStepData().id;
    BlockAnyInput();
    PrepareExecution([this] { OnPrepared(); });
}

void StepControllerBase::Dispose() {
    _isExecuting = false;
    _collector.Clear();
}

void StepControllerBase::FailExecution(std::exception_ptr error) {
    if (_onFailedCallback) {
        // The local copy keeps the handler alive if it replaces the member or destroys this
        // controller.
        FailureAction onFailed = _onFailedCallback;
        onFailed(std::move(error));
        return;
    }
    std::rethrow_exception(error);
}

void StepControllerBase::BlockAnyInput() {
    if (!_interactionBlockerService) throw std::logic_error("step controller was not constructed with an input gate");
    const std::string source = "step[" + _name + "].BlockAnyInput()";
    _interactionBlockerService->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, source);
    _interactionBlockerService->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, source);
}

void StepControllerBase::OnPrepared() {
    // A kind may prepare later, from a callback of its own: a failure there
    // would otherwise land in whoever ran that callback.
    try {
        if (_onPreparedCallback) _onPreparedCallback();
        ApplyConditionInput();
        Execute([this] { OnExecuted(); });
    } catch (...) {
        // Without a handler the original exception carries on to the caller.
        if (!_onFailedCallback) throw;
        FailExecution(std::current_exception());
    }
}

void StepControllerBase::ApplyConditionInput() {
    const std::string source = "step[" + _name + "].condition";
    const auto& condition = baseStepData().condition();
    // No condition, or an empty one, reopens both groups.
    if (!condition || condition->inputAlterationData.empty()) {
        _interactionBlockerService->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Enabled, source);
        _interactionBlockerService->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Enabled, source);
        return;
    }
    for (const auto& [input, action] : condition->inputAlterationData) {
        // Groups that aren't listed get no call here: a single Unblock for EventSystem enables Ui
        // and leaves NonUi as BlockAnyInput set it.
        const EInputGroup group = input == EInputType::EventSystem ? EInputGroup::Ui : EInputGroup::NonUi;
        const EInputGroupState state = action == EAlterAction::Unblock ? EInputGroupState::Enabled : EInputGroupState::Disabled;
        _interactionBlockerService->SetInputGroupState(group, state, source);
    }
}

void StepControllerBase::OnExecuted() {
    if (_onCompleteCallback) _onCompleteCallback();
}

} // namespace Orchardy::Scripts::Story::StepControllers
