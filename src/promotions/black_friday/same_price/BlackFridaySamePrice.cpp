/*
 * Runs the same-price offer: picks the activation due today, keeps its step and finish date in the
 * sale's record and sells the steps in turn. CheckSamePriceActivation puts a new activation into
 * the record; ResumeSamePrice turns what the record holds into a running timer and an active flag,
 * for a fresh offer and a stored one alike. A purchase registers the current step's rewards, then
 * advances the step. EndSamePrice stops the timer and lowers the flag but leaves the record alone,
 * so a paid step can still be honoured afterwards.
 */
#include "promotions/black_friday/same_price/BlackFridaySamePrice.h"

#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "promotions/black_friday/BlackFridayBalance.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "ui/windows/IWindowService.h"

#include <algorithm>
#include <chrono>

namespace Orchardy::Scripts::Promotions {

namespace {

constexpr int64_t kTicksPerDay = 24LL * 3600 * Core::DateTime::kTicksPerSecond;

int64_t UtcDayOf(Core::DateTime time) { return time.ticks / kTicksPerDay; }

} // namespace

BlackFridaySamePrice::BlackFridaySamePrice(Dependencies dependencies)
    : _d(std::move(dependencies)), _samePriceTimer(_d.loop) {}

// A purchase may still be waiting for the store, so _alive goes false first and Buy then leaves
// this object untouched. The timer is stopped without an end, so EndSamePrice isn't triggered from
// here.
BlackFridaySamePrice::~BlackFridaySamePrice() {
    *_alive = false;
    _samePriceSubscriptions.Clear();
    _samePriceTimer.Stop(false);
}

int32_t BlackFridaySamePrice::samePriceStep() const {
    const Record r = _d.record ? _d.record() : Record{};
    return r.samePriceStep ? *r.samePriceStep : 0;
}

// Looks the record's index up in the balance; null for a negative index, one beyond the list or an
// empty entry. It doesn't ask whether the offer is still open.
const BlackFridaySamePriceActivationBalanceData* BlackFridaySamePrice::currentSamePriceActivation() const {
    const Record r = _d.record ? _d.record() : Record{};
    if (!r.samePriceActivationIndex || *r.samePriceActivationIndex < 0 || !_d.balance) return nullptr;
    const auto& balance = _d.balance();
    if (!balance || !balance->samePrice || !balance->samePrice->activations) return nullptr;
    const auto& activations = *balance->samePrice->activations;
    const auto index = static_cast<size_t>(*r.samePriceActivationIndex);
    if (index >= activations.size() || !activations[index]) return nullptr;
    return &*activations[index];
}

std::optional<std::string> BlackFridaySamePrice::samePriceSku() const {
    if (!_d.balance) return std::nullopt;
    const auto& balance = _d.balance();
    if (!balance || !balance->samePrice) return std::nullopt;
    return balance->samePrice->sku;
}

std::vector<Rewards::RewardData> BlackFridaySamePrice::StepRewards(const BlackFridaySamePriceActivationBalanceData* activation,
                                                                   int step) {
    if (!activation || !activation->steps || step < 0) return {};
    const auto& steps = *activation->steps;
    if (static_cast<size_t>(step) >= steps.size() || !steps[static_cast<size_t>(step)]) return {};
    return steps[static_cast<size_t>(step)]->GetRewards();
}

void BlackFridaySamePrice::CheckSamePriceActivation() {
    if (!_d.balance || !_d.record) return;
    const auto& balance = _d.balance();
    if (!balance || !balance->samePrice || !balance->samePrice->activations) return;
    const Record r = _d.record();
    if (!r.isActive || !*r.isActive || !r.runStartDate || !r.samePriceActivationIndex) return;
    const int64_t today = UtcDayOf(Core::ServerTime::UtcNow());
    const int64_t runDay = UtcDayOf(*r.runStartDate);
    const auto& activations = *balance->samePrice->activations;
    // Starts after the last activation used, so a second call on the same day doesn't restart it:
    // index -1 looks from 0, index 1 from 2.
    for (size_t i = static_cast<size_t>(std::max(-1, *r.samePriceActivationIndex) + 1); i < activations.size(); ++i) {
        // Only the exact day matches: with run day 20000 and offset 2 the offer opens on day
        // 20002, and a day already past is not made up for.
        if (!activations[i] || runDay + activations[i]->dayOffset != today) continue;
        StartSamePrice(static_cast<int>(i));
        return;
    }
}

void BlackFridaySamePrice::StartSamePrice(int index) {
    const auto& balance = _d.balance();
    // Must come before ResumeSamePrice: with the old offer's flag still set, that call would
    // return without starting the new timer.
    EndSamePrice();
    const Record r = _d.record();
    *r.samePriceActivationIndex = index;
    *r.samePriceStep = 0;
    *r.samePriceFinishDate = Core::ServerTime::UtcNow() + std::chrono::hours(balance->samePrice->durationHours);
    *r.isSamePriceShown = false;
    if (_d.write) _d.write(Core::ESaveLoadReason::None);
    ResumeSamePrice();
}

void BlackFridaySamePrice::ResumeSamePrice() {
    // Repeated calls change nothing while the offer runs, so the timer isn't restarted and the
    // window isn't queued twice.
    if (_isSamePriceActiveRx.Value() || !currentSamePriceActivation()) return;
    const Record r = _d.record();
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // Steps run from 0 to 2, so 3 means all are bought. The finish time itself already counts as
    // over.
    if (*r.samePriceStep > STEPS - 1 || !(now < *r.samePriceFinishDate)) return;
    _samePriceSubscriptions.Clear();
    _samePriceTimer.onTimerEndRx().Subscribe([this](const rx::Unit&) { EndSamePrice(); }).AddTo(_samePriceSubscriptions);
    _samePriceTimer.Start(now, *r.samePriceFinishDate);
    // Raised before the window is queued, since OpenSamePriceWindow returns at once while the flag
    // is false.
    _isSamePriceActiveRx.SetValue(true);
    if (!*r.isSamePriceShown && _d.showWindowEnqueue) _d.showWindowEnqueue("auto");
}

void BlackFridaySamePrice::EndSamePrice() {
    _isSamePriceActiveRx.SetValue(false);
    _samePriceSubscriptions.Clear();
    _samePriceTimer.Stop(false);
}

void BlackFridaySamePrice::MarkSamePriceShown() {
    const Record r = _d.record ? _d.record() : Record{};
    if (!r.isSamePriceShown) return;
    *r.isSamePriceShown = true;
    if (_d.write) _d.write(Core::ESaveLoadReason::None);
}

task::Task<void> BlackFridaySamePrice::OpenSamePriceWindow(std::string openSource) {
    if (!_isSamePriceActiveRx.Value() || !_d.windows) co_return;
    const Record r = _d.record ? _d.record() : Record{};
    if (openSource == "auto" && r.isSamePriceShown && *r.isSamePriceShown) co_return;
    auto windows = _d.windows;
    co_await windows->OpenFor(BlackFridaySamePriceWindowData{}, std::move(openSource));
}

BlackFridaySamePrice::Promises BlackFridaySamePrice::RegisterStep(const BlackFridaySamePriceActivationBalanceData* activation,
                                                                  int step) {
    Promises promises;
    if (!_d.rewards) return promises;
    for (const auto& reward : StepRewards(activation, step))
        if (auto promise = _d.rewards->Register(reward)) promises.push_back(std::move(promise));
    return promises;
}

void BlackFridaySamePrice::AdvanceSamePrice() {
    const Record r = _d.record();
    *r.samePriceStep += 1;
    if (_d.write) _d.write(Core::ESaveLoadReason::GrantReward);
    // Buying step 2 brings the counter to 3, which ends the offer before its time.
    if (*r.samePriceStep > STEPS - 1) EndSamePrice();
}

task::Task<BlackFridaySamePrice::Promises> BlackFridaySamePrice::BuySamePriceStep(std::string source) {
    return Buy(_alive, this, std::move(source));
}

// Static, with a weak token, because the object can be destroyed while the store is at work. After
// the co_await nothing may touch self until the token has been checked.
task::Task<BlackFridaySamePrice::Promises> BlackFridaySamePrice::Buy(std::weak_ptr<bool> alive, BlackFridaySamePrice* self,
                                                                     std::string source) {
    const int32_t step = self->samePriceStep();
    const std::optional<std::string> sku = self->samePriceSku();
    if (!self->_isSamePriceActiveRx.Value() || !sku || sku->empty() || !self->_d.purchases) co_return Promises{};
    // A local copy keeps the purchase service alive through the wait, even if this object goes.
    auto purchases = self->_d.purchases;
    Shop::PurchaseAnalyticData analytics{PLACEMENT, WINDOW_NAME, std::move(source)};
    task::Task<bool> purchase = purchases->RealMoneyPurchase(*sku, std::move(analytics));
    const bool bought = co_await std::move(purchase);
    auto token = alive.lock();
    if (!bought || !token || !*token) co_return Promises{};
    if (self->samePriceStep() != step) {
        // A late delivery moved the offer on while this purchase was in flight:
        // this purchase pays the step now due, as a late one would.
        self->GrantSamePriceLateDelivery(*sku);
        co_return Promises{};
    }
    // The offer's time may have run out during the payment. That isn't checked, as the record
    // still names the activation and the paid step is due.
    Promises promises = self->RegisterStep(self->currentSamePriceActivation(), step);
    self->AdvanceSamePrice();
    co_return promises;
}

bool BlackFridaySamePrice::GrantSamePriceLateDelivery(const std::string&) {
    // Also taken after the timer has ended, as the record still names the activation. With the
    // counter at 3 the delivery pays step 2, the last one, and the counter stays where it is.
    if (const auto* activation = currentSamePriceActivation()) {
        const int32_t step = samePriceStep();
        for (const auto& promise : RegisterStep(activation, step > STEPS - 1 ? STEPS - 1 : step)) promise->Grant(true);
        if (step < STEPS) AdvanceSamePrice();
        return true;
    }
    if (!_d.balance) return false;
    const auto& balance = _d.balance();
    if (!balance || !balance->samePrice || !balance->samePrice->activations || balance->samePrice->activations->empty())
        return false;
    // With no activation to go by, pays the first step of the first one and leaves the record
    // unchanged, so no offer opens or advances.
    const auto& first = balance->samePrice->activations->front();
    if (!first || !first->steps || first->steps->empty()) return false;
    for (const auto& promise : RegisterStep(&*first, 0)) promise->Grant(true);
    return true;
}

} // namespace Orchardy::Scripts::Promotions
