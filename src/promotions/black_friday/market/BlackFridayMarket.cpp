/*
 * Sells a fixed set of slots for coins or gems, with a purchase limit per slot and UTC day. The
 * counts live in a record owned elsewhere: a callback hands out pointers into it, and changes made
 * through them are followed by the write callback. RefreshMarketDay matches the counts to the
 * current day and restarts the countdown, so it has to run before counts are relied on after
 * midnight. Buying and opening the window both require the active flag, which Stop lowers.
 */
#include "promotions/black_friday/market/BlackFridayMarket.h"

#include "analytics/messages/special_event/BlackFridayMarketPurchaseAnalyticMessage.h"
#include "core/time/ServerTime.h"
#include "platform/rx/MessageBroker.h"
#include "promotions/black_friday/BlackFridayBalance.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/records/LegacyRewardDataConverter.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include <algorithm>
#include <chrono>

namespace Orchardy::Scripts::Promotions {

namespace {

// The LL suffix makes the whole product 64-bit, whatever type kTicksPerSecond has.
constexpr int64_t kTicksPerDay = 24LL * 3600 * Core::DateTime::kTicksPerSecond;

// Cuts off the time of day: three days and five hours of ticks leave a remainder of five hours,
// which gives exactly three days. Negative ticks would round up instead of down.
Core::DateTime UtcDateOf(Core::DateTime time) { return Core::DateTime::Utc(time.ticks - time.ticks % kTicksPerDay); }

// marketSlots() returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<BlackFridayMarketSlotBalanceData>& NoSlots() {
    static const std::vector<BlackFridayMarketSlotBalanceData> none;
    return none;
}

} // namespace

BlackFridayMarket::BlackFridayMarket(Dependencies dependencies)
    : _d(std::move(dependencies)), _marketResetTimer(_d.loop) {}

BlackFridayMarket::~BlackFridayMarket() { _marketResetTimer.Stop(false); }

// Builds the list on the first call that finds a balance and reuses it afterwards. An empty answer
// for a missing balance is not stored, so a later call tries again.
const std::vector<BlackFridayMarketSlotBalanceData>& BlackFridayMarket::marketSlots() const {
    if (_slots) return *_slots;
    if (!_d.balance) return NoSlots();
    const auto& balance = _d.balance();
    if (!balance || !balance->market || !balance->market->slots) return NoSlots();
    std::vector<BlackFridayMarketSlotBalanceData> slots;
    // A null entry becomes a default slot instead of being dropped, since positions are the slot
    // numbers used by the saved counts: in {A, null, C}, C must remain slot 2.
    for (const auto& slot : *balance->market->slots) slots.push_back(slot.value_or(BlackFridayMarketSlotBalanceData{}));
    _slots = std::move(slots);
    return *_slots;
}

// Gives 0 for a negative slot, a missing record or list, or a slot past the end. It does not look
// at the day, so yesterday's counts are returned until RefreshMarketDay has run.
int32_t BlackFridayMarket::GetMarketBought(int slot) const {
    if (slot < 0 || !_d.record) return 0;
    const Record record = _d.record();
    if (!record.marketBought || !*record.marketBought) return 0;
    const auto& bought = **record.marketBought;
    return static_cast<size_t>(slot) < bought.size() ? bought[static_cast<size_t>(slot)] : 0;
}

// Decides how a purchase is delivered: a match is registered as a promise for the caller, any
// other type is granted directly. A new currency type takes the direct way until it is listed
// here.
bool BlackFridayMarket::FliesToBar(const Rewards::RewardData& reward) {
    const std::string& type = reward.type();
    return type == "General" || type == "CoinCurrency" || type == "GemCurrency" || type == "EnergyCurrency";
}

void BlackFridayMarket::RefreshMarketDay() {
    // Read once, so that the day, the next midnight and the timer agree even if midnight passes
    // during the call.
    const Core::DateTime now = Core::ServerTime::UtcNow();
    const Core::DateTime today = UtcDateOf(now);
    const Core::DateTime midnight = Core::DateTime::Utc(today.ticks + kTicksPerDay);
    const Record record = _d.record ? _d.record() : Record{};
    if (!record.marketDay || !record.marketBought) return;
    // Tests for equality, not for a later day, so a clock that moved backwards resets the counts
    // too.
    const bool sameDay = *record.marketDay == today && *record.marketBought &&
                         (*record.marketBought)->size() == static_cast<size_t>(SLOTS);
    if (!sameDay) {
        // A list of another length is a damaged record: its counts can no
        // longer be matched to slots, so the day starts over.
        *record.marketDay = today;
        *record.marketBought = std::vector<int32_t>(SLOTS, 0);
        // Comes before the -1 signal, so subscribers react to counts that are already zeroed and
        // handed over for saving.
        if (_d.write) _d.write(Core::ESaveLoadReason::None);
        _onMarketChangedRx.OnNext(-1);
    }
    // Runs with or without a reset. At 23:30 UTC the countdown covers the remaining 30 minutes.
    _marketResetTimer.Start(now, midnight);
}

// Lowers the flag first, so purchases are refused from then on. The day and its counts stay in the
// record.
void BlackFridayMarket::Stop() {
    _isMarketActiveRx.SetValue(false);
    _marketResetTimer.Stop(false);
}

// False means nothing was spent and promise is null.
bool BlackFridayMarket::TryBuyMarketSlot(int slot, std::shared_ptr<Rewards::RewardPromise>& promise) {
    promise = nullptr;
    const auto& slots = marketSlots();
    if (slot < 0 || !_isMarketActiveRx.Value() || static_cast<size_t>(slot) >= slots.size()) return false;
    const BlackFridayMarketSlotBalanceData& config = slots[static_cast<size_t>(slot)];
    // With a limit of 3, counts 0, 1 and 2 pass and the fourth attempt is refused; a limit of 0
    // sells nothing.
    if (GetMarketBought(slot) >= config.dailyLimit) return false;
    if (!_d.currency) return false;
    // Any currency other than COINS is charged and reported as gems.
    const bool coins = config.currency == BlackFridayMarketSlotBalanceData::COINS;
    Rewards::ICurrencyStorage& storage = coins ? _d.currency->coinStorage() : _d.currency->gemsStorage();
    // The last check, because it takes the money: a refusal after it would leave the player
    // charged for nothing.
    if (!storage.TrySpend(config.price, SPEND_SOURCE)) return false;

    const Rewards::RewardData reward = config.GetReward();
    const bool flies = FliesToBar(reward);
    if (flies && _d.rewards) promise = _d.rewards->Register(reward);

    const Record record = _d.record ? _d.record() : Record{};
    if (record.marketBought) {
        if (!*record.marketBought || (*record.marketBought)->size() != static_cast<size_t>(SLOTS))
            *record.marketBought = std::vector<int32_t>(SLOTS, 0);
        (**record.marketBought)[static_cast<size_t>(slot)] += 1;
    }
    if (_d.write) _d.write(Core::ESaveLoadReason::GrantReward);
    _onMarketChangedRx.OnNext(slot);

    rx::MessageBroker& broker = *_d.broker;
    // Slots are reported from 1, so slot 0 becomes 1, and a negative day is raised to 0.
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::BlackFridayMarketPurchaseAnalyticMessage(
        slot + 1, reward.id(), std::string(coins ? BlackFridayMarketSlotBalanceData::COINS : BlackFridayMarketSlotBalanceData::GEMS), config.price,
        _d.analyticsDay ? std::max(0, _d.analyticsDay()) : 0));

    // Not awaited, so true can be returned before this reward has arrived.
    if (!flies && _d.grant)
        Core::DebugExtension::ForgetWithReport(_d.grant->GrantRewards(
            {Rewards::LegacyRewardDataConverter::ToLegacy(reward)}, true, std::string(SPEND_SOURCE), false));
    return true;
}

// Takes the string by value, so the coroutine owns it across the suspension.
task::Task<void> BlackFridayMarket::OpenMarketWindow(std::string openSource) {
    if (!_isMarketActiveRx.Value() || !_d.windows) co_return;
    if (openSource == "auto") {
        const Record record = _d.record ? _d.record() : Record{};
        const Core::DateTime today = UtcDateOf(Core::ServerTime::UtcNow());
        // Without a place to remember the day there is no automatic opening, as it could not be
        // limited to one.
        if (!record.lastMarketAutoOpenUtcDay || *record.lastMarketAutoOpenUtcDay == today) co_return;
        *record.lastMarketAutoOpenUtcDay = today;
        // Stored before the window opens, so a second automatic call made during the wait is
        // turned away.
        if (_d.write) _d.write(Core::ESaveLoadReason::None);
    }
    // The local copy keeps the window service alive through the wait, and no member is touched
    // after it.
    auto windows = _d.windows;
    co_await windows->OpenFor(BlackFridayMarketWindowData{}, std::move(openSource));
}

} // namespace Orchardy::Scripts::Promotions
