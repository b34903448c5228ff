#pragma once
#include "story/controllers/StepController.h"

#include "platform/rx/Timers.h"
#include "platform/task/Forget.h"
#include "platform/task/Task.h"

#include <functional>
#include <utility>

namespace Orchardy::Scripts::Story::StepControllers {

// A step that ends later, from a stream or a timer. The step ends once, however
// many sources fire, and its subscriptions end with it: a step completed from
// inside a subscription's callback must not be called again by a later value
// of the same stream, and a disposed step must never complete.
template <class T>
class WaitingStepController : public StepController<T> {
public:
    ~WaitingStepController() override { *_alive = false; }

    void Dispose() override {
        _onComplete = {};
        *_alive = false;
        StepController<T>::Dispose();
    }

protected:
    using Action = typename StepController<T>::Action;

    void BeginWait(Action onComplete) { _onComplete = std::move(onComplete); }
    bool isWaiting() const { return static_cast<bool>(_onComplete); }

    void Finish() {
        if (!_onComplete) return;
        Action complete = std::exchange(_onComplete, {});
        this->_collector.Clear();
        complete();
    }

    // Runs `then` once `seconds` of frame time have passed; at once for none.
    void After(float seconds, std::function<void()> then) {
        if (seconds <= 0.0f) {
            then();
            return;
        }
        rx::Timer(seconds).Subscribe([this, then = std::move(then)](int64_t) {
            // A copy: finishing disposes this subscription and the lambda with it.
            std::function<void()> run = then;
            if (isWaiting()) run();
        }).AddTo(this->_collector);
    }

    // Runs `then` once `work` has finished, unless the step is gone by then;
    // a failure of `work` fails the step.
    void AwaitThen(task::Task<void> work, std::function<void()> then) {
        task::Forget(AwaitThenCore(_alive, this, std::move(work), std::move(then)));
    }

private:
    static task::Task<void> AwaitThenCore(std::shared_ptr<bool> alive, WaitingStepController* self, task::Task<void> work,
                                          std::function<void()> then) {
        std::exception_ptr error;
        try {
            co_await work;
        } catch (...) {
            error = std::current_exception();
        }
        if (!*alive) co_return;
        if (error) {
            self->FailExecution(error);
            co_return;
        }
        then();
    }

    Action _onComplete;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Story::StepControllers
