#pragma once
#include "core/boot/RetryGuard.h"
#include "core/loading/ILoading.h"
#include "platform/rx/ReactiveProperty.h"
#include "shop/IAdMediationService.h"

namespace boottest {

using Orchardy::Scripts::Core::ELoadingState;

// A loading service the test moves by hand.
class StaticDataService : public Orchardy::Scripts::Core::ILoading {
public:
    explicit StaticDataService(ELoadingState initial = ELoadingState::Loading) : state(initial) {}
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<ELoadingState> state;
};

// An advert service whose SDK start runs through a retry guard and reports
// back when the test says so, as the real one does after its SDK answers.
class AdMediationService : public Orchardy::Scripts::Shop::IAdMediationService {
public:
    AdMediationService();
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    void RetryLoad(bool releaseStalledAttempt) override;
    bool IsRewardAdAvailable() const override { return false; }
    bool TryShowRewardAd(const std::string&, Orchardy::Scripts::Shop::AdPlacementStage, std::function<void()>,
                         std::function<void()>) override {
        return false;
    }

    void StartInitialization();
    // The SDK answers the attempt in flight.
    void SdkAnswers(bool succeeded);

    rx::ReactiveProperty<ELoadingState> state{ELoadingState::None};
    Orchardy::Scripts::Core::RetryGuard guard;
    bool failed = false;
    int startsRun = 0;
};

} // namespace boottest
