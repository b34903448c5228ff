/*
 * Pays out claimed energy in two steps: the full amount is promised to the energy storage at once,
 * and the balance on show is raised as icons reach the counter. Fly() starts the flight and counts
 * what is still in the air in _inFlight. That number is shared with the landing callback, and the
 * destructor uses it to decide whether the balance has to be synced.
 */
#include "quests/daily/views/DailyQuestsEnergyFlight.h"

// The flight animator reads icon colours.
#include "platform/math/Color.h"

#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "rewards/flights/FlightIcon.h"
#include "rewards/grant/GrantRewardAnchorViewExtensions.h"
#include "rewards/records/ERewardType.h"
#include "rewards/service/IGrantRewardService.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace Orchardy::Scripts::Quests {

namespace {

// Before the style's scale, in window units.
constexpr float kIconSide = 64.0f;

} // namespace

DailyQuestsEnergyFlight::DailyQuestsEnergyFlight(platform::scene::Node& over, std::shared_ptr<Rewards::ICurrencyService> currency,
                                                 std::shared_ptr<Rewards::IGrantRewardService> grants,
                                                 std::shared_ptr<MergeField::MergeFieldConfig> field)
    : _currency(std::move(currency)), _grants(std::move(grants)), _field(std::move(field)) {
    // Without the field's config there is no animator, and Fly() then adds to the shown balance
    // directly. _animator is declared after _config and _random, so it is destroyed before them.
    if (_field) {
        _config = std::make_unique<Rewards::FieldCollectablesAnimationConfig>(*_field);
        _animator = std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(*_config, &over, _random);
    }
}

DailyQuestsEnergyFlight::~DailyQuestsEnergyFlight() {
    // Portions still in the air would be missing from the shown balance, so it is brought in line
    // in one go. With nothing in flight no sync is needed.
    if (*_inFlight > 0 && _currency) _currency->energyStorage().SyncBalance();
    *_inFlight = 0;
}

void DailyQuestsEnergyFlight::Fly(int amount, const platform::render::Sprite* icon, const platform::scene::Node& from, Style style) {
    if (!_currency || amount <= 0) return;
    auto& energy = _currency->energyStorage();
    // This comes before the search for a counter, so the energy is booked whichever way the method
    // goes on.
    energy.AddPromised(amount, "daily_tasks");
    Rewards::IGrantRewardAnchor* anchor = _grants ? _grants->GetAnchorForReward(Rewards::ERewardType::EnergyCurrency) : nullptr;
    UI::ICurrencyView* counter = anchor ? Rewards::GrantRewardAnchorViewExtensions::FindCurrencyViewComponent(anchor) : nullptr;
    if (!counter || !_animator) {
        if (!counter) platform::Log::Warning("No ICurrencyView found for anchor {}. No animation.", "EnergyCurrency");
        energy.AddToBalance(amount);
        return;
    }
    *_inFlight += amount;
    // The landing callback holds its own shares of the service and the counter instead of this
    // object, so it stays valid if the flight object is gone.
    std::shared_ptr<Rewards::ICurrencyService> currency = _currency;
    std::shared_ptr<int> left = _inFlight;
    Core::DebugExtension::ForgetWithReport(_animator->PlayFlyingCurrency(
        Rewards::FlightStartOf(from), counter, amount, [icon](platform::ui::Image* image) { Rewards::DressFlightIcon(*image, icon, kIconSide); }, style.spread,
        style.scale, style.speed,
        [currency, left](int portion) {
            *left = std::max(0, *left - portion);
            // For 100 energy landing as 40 and 60, the count in flight goes 100, 60, 0 while the
            // shown balance rises by 40 and then 60.
            currency->energyStorage().AddToBalance(portion);
        },
        task::CancellationToken::None()));
}

} // namespace Orchardy::Scripts::Quests
