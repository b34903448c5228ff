/*
 * Credits experience rewards with a flight of icons to the on-screen counter. Play creates one
 * animator, calls PlaySingle for each reward, waits for all of them and then has the progress
 * service validate the experience. PlaySingle applies the grant first and looks for a counter,
 * then either completes the promise at once or gives the animator a request whose onAdded callback
 * raises the experience.
 */
#include "rewards/flights/CollectXpAnimationController.h"

#include "core/audio/ISoundService.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/WhenAll.h"
#include "platform/ui/Image.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "rewards/flights/FlightIcon.h"
#include "rewards/grant/GrantRewardAnchorViewExtensions.h"
#include "rewards/grant/ProgressXPGainedAnalyticMessage.h"
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/IRewardPromise.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "core/reporting/DebugExtension.h"

namespace Orchardy::Scripts::Rewards {

namespace {
// The icon's side before the flight's own scale.
constexpr float kXpIconSide = 80.0f;
} // namespace


using Analytics::AnalyticMessages::Global::ProgressXPGainedAnalyticMessage;

std::shared_ptr<CollectXpAnimationController> CollectXpAnimationController::Create(di::Resolver& resolver) {
    // Optional here: sound (no assets or no scene manager).
    return std::make_shared<CollectXpAnimationController>(
        resolver.Resolve<IRewardPresentationService>(), resolver.Resolve<MergeField::IMergeFieldAnimationConfig>(),
        resolver.TryResolve<Core::Audio::ISoundService>(), resolver.Resolve<Progress::IPlayerProgressService>(),
        resolver.Resolve<rx::MessageBroker>());
}

// fieldConfig must not be null: it is moved into _fieldConfig and then dereferenced to build the
// animation config. That initializer reads the member, since the parameter is empty after the
// move.
CollectXpAnimationController::CollectXpAnimationController(
    std::shared_ptr<IRewardPresentationService> rewardsViewService,
    std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> fieldConfig,
    std::shared_ptr<Core::Audio::ISoundService> soundService,
    std::shared_ptr<Progress::IPlayerProgressService> playerProgressService, std::shared_ptr<rx::MessageBroker> broker)
    : _rewardsViewService(std::move(rewardsViewService)), _fieldConfig(std::move(fieldConfig)),
      _soundService(std::move(soundService)), _playerProgressService(std::move(playerProgressService)),
      _broker(std::move(broker)),
      _animationConfig(std::make_unique<FieldCollectablesAnimationConfig>(*_fieldConfig)) {}

CollectXpAnimationController::~CollectXpAnimationController() = default;

task::Task<void> CollectXpAnimationController::Play(CollectRewardsGroupAnimationData animData) {
    // Created before the loop because each flight uses _animator unchecked. The flights of one
    // group share it.
    _animator = std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(*_animationConfig, nullptr, _random);
    std::vector<task::Task<void>> flights;
    for (const CollectRewardAnimationData& reward : animData.rewards) {
        flights.push_back(PlaySingle(reward, animData.animationLayer));
    }
    auto all = task::WhenAll(std::move(flights));
    co_await all;
    // Has to follow the wait: run earlier, it would come while portions are still landing.
    _playerProgressService->ValidateXp(false);
}

task::Task<void> CollectXpAnimationController::PlaySingle(CollectRewardAnimationData animData,
                                                          platform::scene::Node* animationLayer) {
    const std::shared_ptr<IRewardPromise> promise = animData.promise;
    promise->ApplyGrant();
    const RewardData& data = promise->data();
    const std::string sound = animData.presenter->collectAnimationSettings().soundFx;
    // Holds its own pointers and its own copy of the sound name, because it is called during the
    // flight. If the animator reports 6 and then 4, the experience rises by 6, then by 4, and the
    // sound plays twice.
    auto onAdded = [progress = _playerProgressService, sounds = _soundService, sound](int amount) {
        progress->IncrementXp(amount);
        if (sounds && !sound.empty()) sounds->Play(sound);
    };
    auto sprite = animData.presenter->ResolveCollectedSprite(data);

    IRewardCollector* collector = _rewardsViewService->GetAnchorForReward(data.type());
    // A missing collector and one without a currency view both end in a null target, so one check
    // covers them.
    UI::ICurrencyView* target = collector ? GrantRewardAnchorViewExtensions::FindCurrencyViewComponent(collector) : nullptr;
    if (!target) {
        // No experience counter on screen: nothing is added here, the validation after the group
        // recomputes the level from the promised total, so the experience is not lost.
        platform::Log::Warning("[XpCollect] no {} counter on screen; {} credited without a flight", data.type(), data.count());
        promise->Complete();
        co_return;
    }

    // Sent before the flight starts, so none of this reward's onAdded calls has run yet. A reward
    // without a counter has returned above and sends no message.
    _broker->Publish(ProgressXPGainedAnalyticMessage(data.count(), _playerProgressService->playerLevelXpProgressRx().Value()));

    // Without a layer from the group, the icons go under the parent of the collector's node. A
    // collector that is not a Component leaves the layer null.
    if (!animationLayer) {
        if (auto* component = dynamic_cast<platform::scene::Component*>(collector)) animationLayer = component->node().parent();
    }

    UI::CollectCurrencyAnimationData<platform::ui::Image> request;
    request.fromPosition = {animData.startPos.x, animData.startPos.y, 0.0f};
    request.target = target;
    request.amount = data.count();
    // The callback keeps its own copy of the sprite handle, since sprite.get() is evaluated only
    // when an icon is set up.
    request.onSetup = [sprite](platform::ui::Image* icon) { DressFlightIcon(*icon, sprite.get(), kXpIconSide); };
    request.spreadFactor = 2.0f;
    request.scale = 1.0f;
    request.speedMultiplier = 1.0f;
    request.onAdded = std::move(onAdded);
    request.parent = animationLayer;
    request.endScale = 2.0f;
    request.collapseToSingleIcon = false;
    auto flight = _animator->PlayFlyingCurrency(std::move(request));
    co_await flight;
    // Reached only when the flight has ended without an exception; the grant itself was applied at
    // the start.
    promise->Complete();
}

} // namespace Orchardy::Scripts::Rewards
