#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string_view>

namespace Orchardy::Scripts::Story::StepControllers::Data {
class StepData;
}

namespace Orchardy::Scripts::Story::StepControllers {

// Runs one story step: made for one record, run once, disposed when done.
class IStepController {
public:
    using Action = std::function<void()>;
    using FailureAction = std::function<void(std::exception_ptr)>;

    virtual ~IStepController() = default;

    virtual bool isExecuting() const = 0;
    // `onComplete` when the step is done; `onPrepared` once it has prepared
    // (awaited steps only); `onCallbackCached` as soon as an awaited step has
    // stored both. `onFailed` receives a failure that happens after this call
    // has returned (a step that fails later), so the chapter never waits on it.
    virtual void RunExecution(Action onComplete, Action onPrepared = {}, Action onCallbackCached = {},
                              FailureAction onFailed = {}) = 0;
    // A record of another kind throws std::invalid_argument.
    virtual void Setup(std::shared_ptr<const Data::StepData> newStepData) = 0;
    virtual void Dispose() = 0;

    // The controller's class name, for input sources and analytics.
    virtual std::string_view typeName() const = 0;

    // The story saves its position as soon as the chapter has moved past
    // this step, so a restart never runs the step a second time.
    virtual bool savesStoryOncePassed() const { return false; }
    // The step never completes: its chapter rests on it and stops holding
    // the presentation queue, while staying promised and saved on the step.
    virtual bool restsChapter() const { return false; }
};

} // namespace Orchardy::Scripts::Story::StepControllers
