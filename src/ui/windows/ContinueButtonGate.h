#pragma once
#include "core/reporting/ReactiveEx.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"

#include <functional>
#include <utility>

namespace Orchardy::Scripts::Core {

// A celebration's continue button: presses in the first `delaySeconds` are not
// seen (the player is still looking at the reveal), after that at most one per
// `throttleSeconds` reaches `onPress`. The returned delay dies with `link`, so
// the subscription is never made for a window already gone; the subscription
// itself goes into `collector`.
inline platform::tween::Sequence ArmContinueButton(platform::scene::Node& link, platform::scene::Ref<platform::ui::Button> button,
                                                   float delaySeconds, double throttleSeconds, rx::CompositeDisposable& collector,
                                                   std::function<void()> onPress) {
    platform::tween::Sequence delay = platform::tween::Sequence::Create();
    delay.AppendInterval(delaySeconds).AppendCallback([button, throttleSeconds, &collector, onPress = std::move(onPress)] {
        platform::ui::Button* armed = button.get();
        if (!armed) return;
        ReactiveEx::OnClickThrottleRx(armed->OnClickAsObservable(), throttleSeconds)
            .Subscribe([onPress](const rx::Unit&) { onPress(); })
            .AddTo(collector);
    });
    delay.SetLink(&link);
    return delay;
}

} // namespace Orchardy::Scripts::Core
