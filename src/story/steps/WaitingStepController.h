#pragma once
#include "story/controllers/StepController.h"

#include "platform/rx/Timers.h"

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
    void Dispose() override {
        _onComplete = {};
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

private:
    Action _onComplete;
};

} // namespace Orchardy::Scripts::Story::StepControllers
