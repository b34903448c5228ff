/*
 * Pays a snapshot of promised rewards, each kind by its own route, and confirms records back to
 * the grant flow. GrantRewards starts the experience, currency and item steps side by side,
 * handles tools and the coin craze on the spot, and then waits for the started steps. The steps
 * share one slot layout and one cancellation token, both set when a payment starts, so an object
 * serves one payment at a time. Experience and currencies are confirmed before their icons fly,
 * items and pots only after their flight has ended.
 */
#include "rewards/grant/GrantRewardPayment.h"

#include "rewards/flights/FlightIcon.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/ISoundService.h"
#include "data/static_data/IStaticDataService.h"
#include "events/coin_craze/ICoinCrazeService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "rewards/grant/GrantRewardAnchorViewExtensions.h"
#include "rewards/grant/GrantRewardService.h"
#include "rewards/grant/IGrantRewardAnchor.h"
#include "rewards/grant/ProgressXPGainedAnalyticMessage.h"
#include "rewards/records/ERewardTypeExtensions.h"
#include "rewards/service/IPendingRewardService.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "core/reporting/DebugExtension.h"

#include <algorithm>
#include <exception>

namespace Orchardy::Scripts::Rewards {

namespace {

using Clips = Core::Audio::AudioPaths;
using MergeScreen::Tools::EToolLockState;

// Copies the matching records in their original order, so each step owns its list while it is
// suspended.
std::vector<PendingRewardData> OfTypes(const std::vector<PendingRewardData>& rewards, std::initializer_list<ERewardType> types) {
    std::vector<PendingRewardData> out;
    for (const PendingRewardData& reward : rewards) {
        if (std::find(types.begin(), types.end(), reward.type) != types.end()) out.push_back(reward);
    }
    return out;
}

const PendingRewardData* FirstOf(const std::vector<PendingRewardData>& rewards, ERewardType type) {
    auto found = std::find_if(rewards.begin(), rewards.end(), [type](const PendingRewardData& r) { return r.type == type; });
    return found == rewards.end() ? nullptr : &*found;
}

// The icons' sides before the flights' own scale.
constexpr float kCurrencyIconSide = 56.0f;
constexpr float kItemIconSide = 120.0f;

// Null means no collect sound, which is the answer for any other category, an empty one included.
const char* CollectClipOf(const std::string& category) {
    if (category == "CoinCurrency") return Clips::MergeGroup::CoinCollectClip;
    if (category == "EnergyCurrency") return Clips::MergeGroup::EnergyCollectClip;
    if (category == "GemCurrency") return Clips::MergeGroup::GemCollectClip;
    return nullptr;
}

} // namespace

// `animationConfig` is dereferenced here and must not be null. The adapter keeps only a reference
// to it, and the shared pointer in `_c` keeps the object alive.
GrantRewardPayment::GrantRewardPayment(Collaborators collaborators, IconResolver icons,
                                       platform::scene::Node& animationLayer, platform::tween::TweenManager* tweens)
    : _c(std::move(collaborators)), _icons(std::move(icons)), _animationLayer(&animationLayer), _tweens(tweens),
      _collectablesConfig(std::make_unique<FieldCollectablesAnimationConfig>(*_c.animationConfig)),
      _currencyAnimator(std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(
          *_collectablesConfig, _animationLayer, _random, _tweens)) {}

// Defined here because the header only forward-declares the types behind the two unique pointers,
// and deleting them needs the full types.
GrantRewardPayment::~GrantRewardPayment() = default;

// `data` is a reference, so everything needed from it is copied out before the first wait.
task::Task<void> GrantRewardPayment::GrantRewards(const GrantRewardWindowData& data, task::CancellationToken lifetime) {
    _lifetime = lifetime;
    _onRewardGrantConfirmed = data.onRewardGrantConfirmed;
    // One snapshot for the whole payment: each confirmation erases from the flow's list.
    const std::vector<PendingRewardData> rewards = data.rewardsToGrant ? data.rewardsToGrant() : std::vector<PendingRewardData>{};
    _currentLayout = LayoutState(static_cast<int32_t>(rewards.size()), 4);

    // Each step runs up to its first wait here, in this order, so experience takes the first slots.
    std::vector<task::Task<void>> steps;
    steps.push_back(GrantXp(OfTypes(rewards, {ERewardType::Xp})));
    auto currencies = OfTypes(rewards, {ERewardType::CoinCurrency, ERewardType::EnergyCurrency, ERewardType::GemCurrency});
    if (!currencies.empty()) steps.push_back(GrantCurrencies(std::move(currencies)));
    auto items = OfTypes(rewards, {ERewardType::General, ERewardType::StickerPack});
    // GrantItems would play its sound and wait the full second even for an empty list.
    if (!items.empty()) {
        // An item or sticker pack joins the pending rewards only when its icon has arrived.
        steps.push_back(GrantItems(std::move(items), [pending = _c.pendingRewardService](const PendingRewardData& r) {
            pending->AddReward(r);
        }));
    }
    auto pots = OfTypes(rewards, {ERewardType::Pot});
    if (!pots.empty()) steps.push_back(GrantItems(std::move(pots), [this](const PendingRewardData& r) { UnlockPot(r); }));

    // Tools unlock without a flight, and one payment handles at most one record of each tool.
    if (const PendingRewardData* mortar = FirstOf(rewards, ERewardType::MortarTool)) {
        _c.playerInventoryService->SetMortarLockState(EToolLockState::ReadyToUnlock);
        Confirm(*mortar);
    }
    if (const PendingRewardData* flask = FirstOf(rewards, ERewardType::FlaskTool)) {
        _c.playerInventoryService->SetFlaskLockState(EToolLockState::ReadyToUnlock);
        Confirm(*flask);
    }
    if (const PendingRewardData* craze = FirstOf(rewards, ERewardType::CoinCraze)) {
        if (_c.coinCrazeService) {
            _c.coinCrazeService->ActivateCoinCraze(craze->count);
            // Confirmed only when the event service exists; otherwise the record stays in the
            // flow's list for a later grant.
            Confirm(*craze);
        } else {
            platform::Log::Warning("[GrantReward] no coin craze event to start: {} minutes stay promised", craze->count);
        }
    }
    auto all = task::WhenAll(std::move(steps));
    co_await all;
}

// Promises, confirms and launches the records in one pass without waiting, then waits for all
// flights together. The experience itself is added only as icons land, through the callback.
task::Task<void> GrantRewardPayment::GrantXp(Records rewards) {
    std::vector<task::Task<void>> flights;
    for (const PendingRewardData& reward : rewards) {
        // Promised before it is confirmed: the confirmation erases the record and saves, so by
        // then the progress service must already know the amount.
        _c.playerProgressService->PromiseXp(reward.count);
        Confirm(reward);
        UI::ICurrencyView* counter = FindCounter(reward.type);
        if (!counter) {
            // Later records stay promised; the flow pays them at its next grant.
            platform::Log::Warning("No ICurrencyView found for anchor {}. No animation.", RewardTypeName(reward.type));
            co_return;
        }
        if (_c.broker)
            _c.broker->Publish(Analytics::AnalyticMessages::Global::ProgressXPGainedAnalyticMessage(
                reward.count, _c.playerProgressService->playerLevelXpProgressRx().Value()));
        const platform::render::Sprite* sprite = _icons ? _icons(reward) : nullptr;
        auto flight = _currencyAnimator->PlayFlyingCurrency(
            NextSlotInWorld(), counter, reward.count, [sprite](platform::ui::Image* icon) { DressFlightIcon(*icon, sprite, kCurrencyIconSide); },
            2.0f,
            [progress = _c.playerProgressService, sounds = _c.soundService](int amount) {
                progress->IncrementXp(amount);
                if (sounds) sounds->Play(Clips::UIGroup::GenericCounterClip);
            },
            _lifetime);
        flights.push_back(std::move(flight));
    }
    if (flights.empty()) co_return;
    auto all = task::WhenAll(std::move(flights));
    co_await all;
    // Called once, after the wait for all flights, and skipped when there were none.
    _c.playerProgressService->ValidateXp(false);
}

// A record pays into the storage named by its item's category, not by its reward type: an item of
// category GemCurrency with a count of 5 promises 5 to that storage, is confirmed, and then
// credits the balance in the amounts the animator reports.
task::Task<void> GrantRewardPayment::GrantCurrencies(Records rewards) {
    std::vector<task::Task<void>> flights;
    const auto& descriptors = _c.staticDataService->itemDescriptors().descriptors();
    for (const PendingRewardData& reward : rewards) {
        // The promise check guarantees a descriptor; a record saved before it may still lack one.
        const auto descriptor = descriptors.find(reward.id);
        const std::string category = descriptor == descriptors.end() ? std::string() : descriptor->second.categoryId;
        auto storage = category.empty() ? nullptr : _c.currencyService->TryGetStorageByCurrencyName(category);
        if (storage) storage->AddPromised(reward.count, "RewardGranted");
        Confirm(reward);
        if (!storage) {
            platform::Log::Error("Reward couldn't be granted. RewardID: {}", reward.id);
            continue;
        }
        UI::ICurrencyView* counter = FindCounter(reward.type);
        if (!counter) {
            platform::Log::Warning("No ICurrencyView found for anchor {}. No animation.", RewardTypeName(reward.type));
            co_return;
        }
        if (const char* clip = CollectClipOf(category)) PlaySound(clip);
        const platform::render::Sprite* sprite = _icons ? _icons(reward) : nullptr;
        auto flight = _currencyAnimator->PlayFlyingCurrency(
            NextSlotInWorld(), counter, reward.count, [sprite](platform::ui::Image* icon) { DressFlightIcon(*icon, sprite, kCurrencyIconSide); },
            4.0f, 2.0f, 1.0f, [storage](int amount) { storage->AddToBalance(amount); }, _lifetime);
        flights.push_back(std::move(flight));
    }
    if (flights.empty()) co_return;
    auto all = task::WhenAll(std::move(flights));
    co_await all;
}

// Creates and places all icons first and then launches them, so every icon has its slot before the
// first one moves. The flights run on their own, and this step ends after a delay of the same
// length, 1.0 * 1000 = 1000 ms.
task::Task<void> GrantRewardPayment::GrantItems(Records rewards, PerReward onGranted) {
    PlaySound(Clips::MergeGroup::RewardFlyingClip_2);
    std::vector<platform::scene::Node*> icons;
    for (const PendingRewardData& reward : rewards) {
        platform::scene::Node* icon = _animationLayer->CreateChild("GrantedReward_" + reward.id);
        // Each icon is moved to the first place, so the icons end up in reverse order of creation
        // among the layer's children.
        icon->SetAsFirstSibling();
        auto* image = icon->AddComponent<platform::ui::Image>();
        // The icons must not catch input meant for what lies beneath them.
        image->raycastTarget = false;
        DressFlightIcon(*image, _icons ? _icons(reward) : nullptr, kItemIconSide);
        icon->setPosition(NextSlotInWorld());
        icons.push_back(icon);
    }
    for (size_t i = 0; i < rewards.size(); ++i) {
        Core::DebugExtension::ForgetWithReport(FlyItem(icons[i], rewards[i], onGranted));
    }
    auto wait = task::Delay(static_cast<int>(_REWARD_FLYING_ANIM_TOTAL_DURATION * 1000), _lifetime);
    co_await wait;
}

// Runs without being awaited, so it takes its record and callback by value. On cancellation it
// removes the icon and rethrows before the payout, which leaves the record unconfirmed and thus
// still promised.
task::Task<void> GrantRewardPayment::FlyItem(platform::scene::Node* icon, PendingRewardData reward, PerReward onGranted) {
    // The icon may be destroyed from elsewhere during the wait; the reference then tests false,
    // where the raw pointer would dangle.
    const platform::scene::Ref<platform::scene::Node> flying(icon);
    auto flight = _itemAnimator.RunGeneralFlyingAnimation(
        icon, reward.id, [this, type = reward.type] { return GetRewardDestinationPosition(type); },
        _REWARD_FLYING_ANIM_TOTAL_DURATION);
    Core::DebugExtension::ForgetWithReport(flight);
    // The animator only starts the flight; the reward counts as arrived when its whole duration has passed.
    auto arrival = task::Delay(static_cast<int>(_REWARD_FLYING_ANIM_TOTAL_DURATION * 1000), _lifetime);
    std::exception_ptr canceled;
    try {
        co_await arrival;
    } catch (...) {
        canceled = std::current_exception();
    }
    // Its tweens end with the icon, so none of them asks this payment for a destination any more.
    if (flying) platform::scene::Object::Destroy(flying.get());
    if (canceled) std::rethrow_exception(canceled);
    // Pays first and confirms second, so the save made on confirmation comes after the payout.
    onGranted(reward);
    Confirm(reward);
}

// The index is asked for on arrival, not when paying starts. Two pots in one payment get different
// indexes, because the first pot has left Locked before the second one asks.
void GrantRewardPayment::UnlockPot(const PendingRewardData& reward) {
    // With every pot past Locked the inventory answers -1, which names no pot.
    const int potIndex = _c.playerInventoryService->GetPotIndexToUnlock();
    if (potIndex < 0) {
        platform::Log::Error("Reward couldn't be granted. No locked pot left for skin {}.", reward.id);
        return;
    }
    _c.playerInventoryService->SetPotActiveSkin(potIndex, reward.id);
    _c.playerInventoryService->SetPotLockState(potIndex, EToolLockState::ReadyToUnlock);
}

void GrantRewardPayment::Confirm(const PendingRewardData& reward) const {
    if (_onRewardGrantConfirmed) _onRewardGrantConfirmed(reward);
}

// Null has two causes, no anchor registered for the kind or no counter found from it, and both
// callers then play no flight for that record.
UI::ICurrencyView* GrantRewardPayment::FindCounter(ERewardType type) const {
    IGrantRewardAnchor* anchor = _c.grantRewardService->GetAnchorForReward(ERewardTypeExtensions::ReuseAnchor(type));
    return anchor ? GrantRewardAnchorViewExtensions::FindCurrencyViewComponent(anchor) : nullptr;
}

platform::Vector3 GrantRewardPayment::GetRewardDestinationPosition(ERewardType type) const {
    if (IGrantRewardAnchor* anchor = _c.grantRewardService->GetAnchorForReward(ERewardTypeExtensions::ReuseAnchor(type))) {
        return anchor->position();
    }
    // No anchor in the scene: the rewards leave through the top of the screen.
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    // With the fallback height of 1920 the target lies at a local y of 1920 * 0.5 - 100 = 860.
    const float screenHeight = ui ? ui->screenSize().y : 1920.0f;
    const platform::Vector2 world = _animationLayer->TransformPoint({0.0f, screenHeight * 0.5f - 100.0f});
    return {world.x, world.y, 0.0f};
}

// Every call uses up a slot, so it must run exactly once for each record flown. Slots are in the
// layer's local space while flights start from world positions; depth is flattened to 0.
platform::Vector3 GrantRewardPayment::NextSlotInWorld() {
    const platform::Vector3 local = _currentLayout.OccupyNextPosition();
    const platform::Vector2 world = _animationLayer->TransformPoint({local.x, local.y});
    return {world.x, world.y, 0.0f};
}

void GrantRewardPayment::PlaySound(const char* clip) const {
    if (_c.soundService) _c.soundService->Play(clip);
}

} // namespace Orchardy::Scripts::Rewards
