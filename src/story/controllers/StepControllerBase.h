#pragma once
#include "story/controllers/IStepController.h"

#include "platform/rx/CompositeDisposable.h"

#include <memory>
#include <string>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core::Input {
class IInteractionBlockerService;
}

namespace Orchardy::Scripts::Story::StepControllers {

// The contract every step shares, whatever its kind: input is closed while
// the step prepares, then the step's condition opens or keeps closed each
// input group, then the kind's body runs. StepController<T> adds the typed
// record; kinds override Execute, often PrepareExecution, seldom isAwaitable.
class StepControllerBase : public IStepController {
public:
    ~StepControllerBase() override;

    // Takes the input gate from the container that creates the controller.
    void Construct(di::Resolver& resolver);

    bool isExecuting() const override { return _isExecuting; }
    void RunExecution(Action onComplete, Action onPrepared = {}, Action onCallbackCached = {},
                      FailureAction onFailed = {}) override;
    // Leaves the input groups as the step's condition set them.
    void Dispose() override;

protected:
    virtual const Data::StepData& baseStepData() const = 0;
    virtual bool isAwaitable() const { return true; }
    virtual void PrepareExecution(Action onPrepared) { onPrepared(); }
    virtual void Execute(Action onComplete) {
        if (onComplete) onComplete();
    }

    // For a kind whose body fails after RunExecution returned: hands the
    // failure to the story, which ends the chapter's event as failed.
    void FailExecution(std::exception_ptr error);

    rx::CompositeDisposable _collector;

private:
    void BlockAnyInput();
    void OnPrepared();
    void ApplyConditionInput();
    void OnExecuted();

    bool _isExecuting = false;
    std::string _name;
    Action _onCompleteCallback;
    Action _onPreparedCallback;
    FailureAction _onFailedCallback;
    std::shared_ptr<Core::Input::IInteractionBlockerService> _interactionBlockerService;
};

} // namespace Orchardy::Scripts::Story::StepControllers
