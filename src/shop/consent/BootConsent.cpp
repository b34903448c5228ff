/*
 * Turns the SDK's consent callback into an awaitable result, by polling a completion source once a
 * frame until an answer arrives or the budget runs out.
 */
#include "shop/consent/BootConsent.h"

#include "core/boot/ClassName.h"
#include "platform/ads/IAdMediation.h"
#include "platform/core/Log.h"
#include "platform/task/Waits.h"

#include <exception>
#include <typeinfo>
#include <string>

namespace Orchardy::Scripts::Shop {

using platform::ads::ConsentStatus;

BootConsent::BootConsent(platform::ads::IAdMediation& sdk, platform::FrameLoop& loop) : _sdk(sdk), _loop(loop) {}

task::Task<ConsentStatus> BootConsent::ShowIfRequiredAsync(RemainingMs remainingMs) {
    // A fresh source per call: an answer to an earlier, abandoned wait must
    // not end this one.
    _source = task::CompletionSource<ConsentStatus>();
    auto source = _source;
    try {
        _sdk.ShowConsentIfRequired([source](ConsentStatus status) mutable { source.TrySetResult(status); });
    } catch (const std::exception& error) {
        platform::Log::Error("[BootConsent] consent flow threw: {} {}", Core::ClassName::Of(typeid(error)), error.what());
        co_return ConsentStatus::InternalError;
    }
    auto answer = source.task();
    while (!answer.IsCompleted()) {
        // Completion is tested first, so an answer that is already in wins even with no budget
        // left; at 0 ms without an answer the wait ends before another frame passes.
        if (remainingMs() < 1) co_return ConsentStatus::Unknown;
        auto frame = task::Yield(&_loop);
        co_await frame;
    }
    co_return co_await answer;
}

} // namespace Orchardy::Scripts::Shop
