/*
 * Moves an advert service through its loading states by hand: a start claims the retry guard and
 * shows Loading, and the SDK's answer frees the guard before it shows Loaded.
 */
#include "FakeLoadingServices.h"

namespace boottest {

AdMediationService::AdMediationService() : guard([](std::exception_ptr) {}) {}

void AdMediationService::StartInitialization() {
    guard.TryRun([this] {
        ++startsRun;
        state.SetValue(ELoadingState::Loading);
    });
}

void AdMediationService::SdkAnswers(bool succeeded) {
    if (!guard.isInFlight()) return;
    guard.Complete();
    // Set before the state is published, so whoever reacts to Loaded already reads this attempt's
    // outcome.
    failed = !succeeded;
    // Loaded either way, so a broken SDK never holds the boot.
    state.SetValue(ELoadingState::Loaded);
}

void AdMediationService::RetryLoad(bool releaseStalledAttempt) {
    if (state.Value() == ELoadingState::Loaded && !failed) return;
    if (releaseStalledAttempt) guard.ReleaseStalledAttempt();
    StartInitialization();
}

} // namespace boottest
