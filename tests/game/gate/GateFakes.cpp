/*
 * Coroutine bodies of the step fakes, which return at once when the test has set an answer and
 * otherwise yield to the frame loop and look again each frame. The answer is tested before token
 * and budget and so wins over both. Time is read through callbacks from the caller, which keeps
 * the fakes on the gate's clock.
 */
#include "GateFakes.h"

#include "core/boot/BootDiagnostics.h"
#include "platform/task/Waits.h"
#include "ui/loading/LoadingData.h"

namespace gatetest {

using Core::EContentOutcome;
using Core::Identity::EIdentityPhaseResult;
using platform::ads::ConsentStatus;

task::Task<EIdentityPhaseResult> FakeIdentity::SignInAsync(std::function<long long()> remainingMs,
                                                           task::CancellationToken ct) {
    ++calls;
    tokens.push_back(ct);
    if (onStep) onStep(1);
    while (!answer) {
        if (ct.IsCancellationRequested()) co_return EIdentityPhaseResult::Cancelled;
        if (remainingMs() < 1) co_return EIdentityPhaseResult::Failed;
        co_await task::Yield(&loop_);
    }
    co_return *answer;
}

task::Task<void> FakeCloud::DownloadAsync(RemainingMs remainingMs, task::CancellationToken ct) {
    ++calls;
    while (!answers) {
        // A cancelled download leaves cloudOutcome untouched, unlike a timeout.
        if (ct.IsCancellationRequested()) co_return;
        if (remainingMs() < 1) {
            Core::BootDiagnostics::cloudOutcome = "timeout";
            co_return;
        }
        co_await task::Yield(&loop_);
    }
    Core::BootDiagnostics::cloudOutcome = "kept local";
}

task::Task<EContentOutcome> FakeContent::DownloadAsync(std::string label_, ElapsedMs elapsedMs, OnProgress onProgress,
                                                       task::CancellationToken ct) {
    ++calls;
    label = std::move(label_);
    const int32_t start = elapsedMs();
    if (onProgress) onProgress(10, 20);
    while (!answer) {
        if (ct.IsCancellationRequested()) co_return EContentOutcome::Cancelled;
        // Progress is reported only once, so the stall is timed from the call: begun at 200 ms, it
        // ends at 45200.
        if (elapsedMs() - start >= kStallMs) co_return EContentOutcome::Stalled;
        co_await task::Yield(&loop_);
    }
    co_return *answer;
}

task::Task<ConsentStatus> FakeConsent::ShowIfRequiredAsync(RemainingMs remainingMs) {
    ++calls;
    while (!answer) {
        // No token is passed in, so only an answer or a spent budget ends this wait.
        if (remainingMs() < 1) co_return ConsentStatus::Unknown;
        co_await task::Yield(&loop_);
    }
    co_return *answer;
}

void FakeLoadingScreen::Fill(const Core::LoadingData& data, float) { fills.emplace_back(data.Progress, data.ProgressInfo); }

} // namespace gatetest
