/*
 * Pays out currency rewards by flying icons from the reward to its counter. Play creates a shared
 * animator, calls PlaySingle for each reward and waits for all of them. PlaySingle applies the
 * grant, finds the storage and the collector under one currency key, and connects the storage to
 * the flight through onAdded; without a collector the whole amount is added at once. Otherwise the
 * collector is shown for the flight and hidden afterwards, and only then is a flight error passed
 * on to the caller.
 */
#include "rewards/flights/CurrencyCollectAnimationController.h"

#include "core/audio/ISoundService.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/task/WhenAll.h"
#include "platform/ui/Image.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "rewards/flights/FlightIcon.h"
#include "rewards/grant/GrantRewardAnchorViewExtensions.h"
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/records/RewardData.h"
#include "rewards/records/RewardType.h"
#include "rewards/service/IRewardPromise.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "core/reporting/DebugExtension.h"

#include <exception>

namespace Orchardy::Scripts::Rewards {

namespace {
// The icon's side before the flight's own scale.
constexpr float kCurrencyIconSide = 56.0f;
} // namespace


std::shared_ptr<CurrencyCollectAnimationController> CurrencyCollectAnimationController::Create(di::Resolver& resolver) {
    // Optional here: sound (no assets or no scene manager).
    return std::make_shared<CurrencyCollectAnimationController>(
        resolver.Resolve<IRewardPresentationService>(), resolver.Resolve<MergeField::IMergeFieldAnimationConfig>(),
        resolver.Resolve<ICurrencyService>(), resolver.TryResolve<Core::Audio::ISoundService>());
}

CurrencyCollectAnimationController::CurrencyCollectAnimationController(
    std::shared_ptr<IRewardPresentationService> rewardsViewService,
    std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> fieldConfig,
    std::shared_ptr<ICurrencyService> currencyService, std::shared_ptr<Core::Audio::ISoundService> soundService)
    : _rewardsViewService(std::move(rewardsViewService)), _fieldConfig(std::move(fieldConfig)),
      _currencyService(std::move(currencyService)), _soundService(std::move(soundService)),
      _animationConfig(std::make_unique<FieldCollectablesAnimationConfig>(*_fieldConfig)) {}

CurrencyCollectAnimationController::~CurrencyCollectAnimationController() = default;

task::Task<void> CurrencyCollectAnimationController::Play(CollectRewardsGroupAnimationData animData) {
    _animator = std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(*_animationConfig, nullptr, _random);
    std::vector<task::Task<void>> flights;
    for (const CollectRewardAnimationData& reward : animData.rewards) {
        flights.push_back(PlaySingle(reward, animData.animationLayer));
    }
    auto all = task::WhenAll(std::move(flights));
    co_await all;
}

task::Task<void> CurrencyCollectAnimationController::PlaySingle(CollectRewardAnimationData animData,
                                                                platform::scene::Node* animationLayer) {
    const std::shared_ptr<IRewardPromise> promise = animData.promise;
    promise->ApplyGrant();
    const RewardData& data = promise->data();
    auto sprite = animData.presenter->ResolveCollectedSprite(data);
    // This key, not the reward's type, selects both the storage and the counter, so the two
    // lookups agree on the currency.
    const std::string key = RewardType::EvaluateCurrencyType(data);

    // Stays empty when no storage is found. Calling an empty std::function throws, hence the check
    // before the direct call further down.
    std::function<void(int)> onAdded;
    if (auto storage = _currencyService->TryGetStorageByCurrencyName(key)) {
        // Each landed portion goes to the storage: 30 and then 20 raise the balance by 50 in two
        // calls.
        onAdded = [storage](int amount) { storage->AddToBalance(amount); };
    } else {
        Core::DebugExtension::ReportErrorAsException("No currency storage for key: " + key + ". Reward animation skipped.");
    }

    const std::string& sound = animData.presenter->collectAnimationSettings().soundFx;
    // Played once per reward and before the counter lookup, so a reward without a counter is heard
    // too.
    if (_soundService && !sound.empty()) _soundService->Play(sound);

    IRewardCollector* collector = _rewardsViewService->GetAnchorForReward(key);
    if (!collector) {
        // A screen without a counter of this currency (a loading screen, a window over nothing): the
        // reward was shown in its window's cell, and the amount lands at once without a flight.
        platform::Log::Warning("[CurrencyCollect] no {} counter on screen; {} credited without a flight", key, data.count());
        // A count of 250 arrives here as a single onAdded(250) instead of in portions.
        if (onAdded) onAdded(data.count());
        promise->Complete();
        co_return;
    }
    UI::ICurrencyView* target = GrantRewardAnchorViewExtensions::FindCurrencyViewComponent(collector);
    // With no layer given, the icons are placed beside the collector, under its node's parent.
    if (!animationLayer) {
        if (auto* component = dynamic_cast<platform::scene::Component*>(collector)) animationLayer = component->node().parent();
    }

    UI::CollectCurrencyAnimationData<platform::ui::Image> request;
    // The depth is dropped: a start at (120, 45, 7) becomes (120, 45, 0).
    request.fromPosition = {animData.startPos.x, animData.startPos.y, 0.0f};
    request.target = target;
    request.amount = data.count();
    request.onSetup = [sprite](platform::ui::Image* icon) { DressFlightIcon(*icon, sprite.get(), kCurrencyIconSide); };
    request.spreadFactor = 4.0f;
    // The icon side of 56 times this scale gives 112.
    request.scale = 2.0f;
    request.speedMultiplier = 1.0f;
    request.onAdded = std::move(onAdded);
    request.parent = animationLayer;
    request.endScale = 2.0f;
    request.collapseToSingleIcon = false;

    // The collector shows for the flight; it hides again also when the flight
    // fails, unless it went with its scene while the flight was in the air.
    const platform::scene::Ref<platform::scene::Component> collectorNode(dynamic_cast<platform::scene::Component*>(collector));
    // C++ does not allow co_await inside a catch handler, so the exception is kept here while the
    // collector is hidden below.
    std::exception_ptr failure;
    try {
        // Not awaited, so the flight starts without waiting for the collector to finish appearing.
        auto appear = collector->Appear();
        Core::DebugExtension::ForgetWithReport(appear);
        auto flight = _animator->PlayFlyingCurrency(std::move(request));
        co_await flight;
        // Placed inside the try and after the wait, so the promise is completed only for a flight
        // that ended without an exception.
        promise->Complete();
    } catch (...) {
        failure = std::current_exception();
    }
    // The collector may have been destroyed during the awaited flight, which would leave the raw
    // pointer dangling, so the Ref is asked before the pointer is used again.
    if (!collectorNode.expired()) {
        auto disappear = collector->Disappear();
        co_await disappear;
    }
    // Rethrown last, so the error leaves this coroutine only after Disappear has finished.
    if (failure) std::rethrow_exception(failure);
}

} // namespace Orchardy::Scripts::Rewards
