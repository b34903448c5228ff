/*
 * Runs the disco party: it starts and ends a board, sells spins, draws slots and keeps the
 * player's record. A calendar run goes from TryActivate to Judge, which resumes the saved board,
 * or closes it, settles a held spin and begins the new run. A bought spin is held in _hasSpinRx
 * until TryGetRandomReward spends it; a late delivery is held the same way or rolled at once. Live
 * state is spread over _save, _claimed, _slots and _hasSpinRx, and GetSave folds it into one
 * record. The static coroutines check the shared _alive flag before they use the service.
 */
#include "promotions/disco_party/DiscoPartyService.h"

#include "analytics/messages/purchase/DiscoPartyActivatedAnalyticMessage.h"
#include "analytics/messages/purchase/DiscoPartyIndexClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "core/utils/ProcessRandom.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Waits.h"
#include "promotions/RecordFields.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/PurchaseAnalyticData.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Promotions {

using Flow::Calendar::CalendarEventData;

// The two optional fields are left out when none, and from_json reads a missing or null one back
// as none. The keys are the stored format, so renaming one would cut older records off from their
// value.
void to_json(nlohmann::json& json, const DiscoPartySaveData& save) {
    json = nlohmann::json::object();
    if (save.claimedSlotIds) json["claimedSlotIds"] = *save.claimedSlotIds;
    json["eventEndDate"] = save.eventEndDate;
    json["hasClaimedFree"] = save.hasClaimedFree;
    json["hasSpin"] = save.hasSpin;
    json["isActive"] = save.isActive;
    json["isCheatRun"] = save.isCheatRun;
    json["configVariant"] = save.configVariant;
    if (save.configId) json["configId"] = *save.configId;
    json["priceCursor"] = save.priceCursor;
}

void from_json(const nlohmann::json& json, DiscoPartySaveData& save) {
    // Reset first, so a field that is not read holds its default and not a value from earlier use.
    save = {};
    if (const auto it = json.find("claimedSlotIds"); it != json.end() && !it->is_null())
        save.claimedSlotIds = it->get<std::vector<int>>();
    RecordFields::Read(json, "eventEndDate", save.eventEndDate);
    RecordFields::Read(json, "hasClaimedFree", save.hasClaimedFree);
    RecordFields::Read(json, "hasSpin", save.hasSpin);
    RecordFields::Read(json, "isActive", save.isActive);
    RecordFields::Read(json, "isCheatRun", save.isCheatRun);
    RecordFields::Read(json, "configVariant", save.configVariant);
    if (const auto it = json.find("configId"); it != json.end() && !it->is_null()) save.configId = it->get<std::string>();
    RecordFields::Read(json, "priceCursor", save.priceCursor);
}

void DiscoPartyService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<DiscoPartyService>("DiscoPartyService");
}

DiscoPartyService::DiscoPartyService(Dependencies dependencies)
    : CalendarPromotionService(std::move(dependencies), FEATURE_NAME, {ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL}) {
    // A range source supplied by the caller is kept; the process-wide generator is only the
    // fallback.
    if (!_d.range)
        _d.range = [random = Core::Utils::ProcessRandom()](float from, float to) { return random->Range(from, to); };
    // The purchase service gets the balance as its handler, not this service. A late delivery
    // therefore goes through GrantLateDelivery, which checks the SKU, and then through this
    // callback to HandleLateDelivery.
    _balance = std::make_shared<DiscoPartyBalance>(_d.remoteConfig, _d.staticData, _d.rewards,
                                                   [this] { return HandleLateDelivery(); }, _d.broker);
    _balance->Initialize();
    if (_d.purchases) _d.purchases->RegisterDeliveryHandler(_balance);
    _timer = std::make_unique<Core::TimerV2>(_d.loop);
    RegisterBadge(UI::EBadgeHolderType::TowerRight, kBadgeAddress, _isActiveRx.AsObservable(), kBadgePriority);
}

// The flag is lowered first. A waiting coroutine can hold its own token, so the flag object may
// outlive the service, and it is the false value that keeps the coroutine away from self.
DiscoPartyService::~DiscoPartyService() {
    *_alive = false;
    _endSubscription.Clear();
    _lifetime.Clear();
    _gate.Clear();
    _onFreeClaimRx.OnCompleted();
}

// None before a load, so an untouched record is not handed out as the player's. The held spin and
// the claimed set live outside _save and are copied in here; a value written to those two _save
// fields elsewhere would be overwritten.
std::optional<DiscoPartySaveData> DiscoPartyService::GetSave() {
    if (!_loaded) return std::nullopt;
    _save.hasSpin = _hasSpinRx.Value();
    _save.claimedSlotIds = std::vector<int>(_claimed.begin(), _claimed.end());
    return _save;
}

// Restores the record only. _isActiveRx is left alone until Resume has built the slots.
void DiscoPartyService::LoadSave(const DiscoPartySaveData& save, int) {
    _save = save;
    _loaded = true;
    _hasSpinRx.SetValue(_save.hasSpin);
    _claimed.clear();
    if (_save.claimedSlotIds) _claimed.insert(_save.claimedSlotIds->begin(), _save.claimedSlotIds->end());
}

void DiscoPartyService::LoadDefaults() {
    _save = {};
    _loaded = true;
    _claimed.clear();
    _hasSpinRx.SetValue(false);
}

bool DiscoPartyService::isBoardRunning() const {
    return PromotionCalendarGate::IsRunning(_save.isActive, _save.eventEndDate, Core::ServerTime::UtcNow());
}

// The config id takes precedence over the index. An id that is no longer in the balance gives null
// and does not fall back to configVariant, which might name a different board by now. The index
// serves only records without an id.
const DiscoPartyBoardBalanceData* DiscoPartyService::FindSavedBoard() {
    const auto& balance = _balance->data();
    if (!balance || balance->boards.empty()) return nullptr;
    if (_save.configId && !_save.configId->empty()) return _balance->FindBoard(*_save.configId);
    if (_save.configVariant < 0 || _save.configVariant >= static_cast<int>(balance->boards.size())) return nullptr;
    const auto& board = balance->boards[static_cast<size_t>(_save.configVariant)];
    return board ? &*board : nullptr;
}

void DiscoPartyService::TryActivate(const CalendarEventData* run) {
    _gate.Clear();
    if (!_balance->data()) return;
    // Copied because judging may be suspended, and the pointer need not outlast this call.
    std::optional<CalendarEventData> incoming;
    if (run) incoming = *run;
    if (_save.isCheatRun && isBoardRunning()) {
        // A protected run ignores the calendar, its switch and its level gate.
        incoming.reset();
    } else {
        if (!_gate.IsEnabled()) return;
        // A run held back by its level comes back through this method, so the balance and the
        // switch are checked again.
        if (!_gate.PassesLevel(run, [this](const CalendarEventData* held) { TryActivate(held); })) return;
    }
    Core::DebugExtension::ForgetWithReport(JudgeWhenLoaded(_alive, this, std::move(incoming)));
}

task::Task<void> DiscoPartyService::JudgeWhenLoaded(std::weak_ptr<bool> alive, DiscoPartyService* self,
                                                    std::optional<CalendarEventData> run) {
    {
        auto token = alive.lock();
        if (!token || !*token) co_return;
        std::shared_ptr<const Core::ILoading> staticData = self->_d.staticData;
        if (staticData && staticData->loadingState().Value() != Core::ELoadingState::Loaded) {
            std::function<bool()> loaded = [staticData] {
                return staticData->loadingState().Value() == Core::ELoadingState::Loaded;
            };
            co_await task::WaitUntil(std::move(loaded), task::CancellationToken::None(), self->_d.loop);
        }
    }
    // Checked a second time because the service may have been destroyed during the wait, and self
    // is a raw pointer.
    auto token = alive.lock();
    if (!token || !*token) co_return;
    self->Judge(std::move(run));
}

// A running board wins over the incoming run, which can then only move the end date. Otherwise the
// old board is closed, its held spin is settled, and only then is the new run considered. Without
// a run the call is just clean-up.
void DiscoPartyService::Judge(std::optional<CalendarEventData> run) {
    const DiscoPartyBoardBalanceData* board = FindSavedBoard();
    if (isBoardRunning() && board) {
        Resume(run ? &*run : nullptr);
        return;
    }
    if (_save.isActive) EndDiscoParty();
    if (_hasSpinRx.Value()) {
        // A spin already paid for is rolled and granted before the board is
        // reset; only a board gone from the balance leaves nothing to roll.
        if (board) {
            RollUnattended(*board);
        } else {
            Core::DebugExtension::ReportErrorAsException(
                "[DiscoParty] a held spin was dropped: its board is no longer in the balance");
        }
        // Cleared and saved together, so the same spin is not rolled again after a restart.
        _hasSpinRx.SetValue(false);
        SaveRecord();
    }
    if (run) Begin(*run);
}

void DiscoPartyService::Resume(const CalendarEventData* run) {
    // An active board already has its slots and timer, so a repeated call must not build them
    // again.
    if (_isActiveRx.Value()) return;
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // The calendar may shorten or extend a run, but only to a time still ahead; with a past date
    // the saved end stays. A cheat run keeps its own end.
    if (run && !_save.isCheatRun && run->endDate > now) _save.eventEndDate = run->endDate;
    if (const DiscoPartyBoardBalanceData* board = FindSavedBoard()) BuildSlots(*board);
    // Raised after the slots are built, so subscribers find the board filled.
    _isActiveRx.SetValue(true);
    StartEndTimer();
}

void DiscoPartyService::Begin(const CalendarEventData& run) {
    if (!_balance->FindBoard(run.configId)) {
        PromotionCalendarGate::ReportUnknownConfig("DiscoParty", run, "board");
        return;
    }
    if (!PromotionCalendarGate::MayBegin(run, _save.eventEndDate, Core::ServerTime::UtcNow())) return;
    ActivateDiscoParty(run.configId, run.endDate, false);
}

// Skips the calendar gate and MayBegin but still needs a board known to the balance. The saved
// cheat flag makes TryActivate drop calendar runs while this one lasts.
void DiscoPartyService::StartCheatRun(const std::string& configId, Core::DateTime endDate) {
    if (!_balance->FindBoard(configId)) return;
    ActivateDiscoParty(configId, endDate, true);
}

void DiscoPartyService::ActivateDiscoParty(const std::string& configId, Core::DateTime endDate, bool isCheat) {
    const auto& balance = _balance->data();
    if (!balance) return;
    // Set before FindSavedBoard is called below, since that looks the board up by this id.
    _save.configId = configId;
    for (size_t i = 0; i < balance->boards.size(); ++i)
        if (balance->boards[i] && balance->boards[i]->configId == configId) {
            _save.configVariant = static_cast<int>(i);
            break;
        }
    // Emptied before BuildSlots, which marks slots from this set; in the other order the new board
    // would start with the old claims.
    _claimed.clear();
    _save.claimedSlotIds = std::vector<int>{};
    if (const DiscoPartyBoardBalanceData* board = FindSavedBoard()) BuildSlots(*board);
    _save.eventEndDate = endDate;
    _save.priceCursor = 0;
    _save.hasClaimedFree = false;
    _save.isActive = true;
    _save.isCheatRun = isCheat;
    _loaded = true;
    _hasSpinRx.SetValue(false);
    // Forced, so subscribers hear of the new board even if the flag was already true, as when a
    // cheat run replaces a running one.
    _isActiveRx.SetValueAndForceNotify(true);
    StartEndTimer();
    rx::MessageBroker& broker = *_d.broker;
    broker.Publish(Analytics::AnalyticMessages::Purchase::DiscoPartyActivatedAnalyticMessage(_save.configVariant));
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage(
        FEATURE_NAME, configId, Core::TotalSeconds(endDate - Core::ServerTime::UtcNow())));
}

// _config keeps the board as configured, while _slots is a copy that also carries the claim marks.
// The marks come from _claimed, so that set must be current before this call.
void DiscoPartyService::BuildSlots(const DiscoPartyBoardBalanceData& board) {
    _config = board.ToConfig();
    _slots = _config->slots;
    for (auto& slot : _slots) slot.isClaimed = _claimed.contains(slot.slotId);
}

void DiscoPartyService::StartEndTimer() {
    // Dropped first, so restarting the timer leaves one end handler and not two.
    _endSubscription.Clear();
    _timer->Start(_save.eventEndDate - Core::ServerTime::UtcNow());
    _timer->onTimerEndRx().Subscribe([this](const rx::Unit&) { EndDiscoParty(); }).AddTo(_endSubscription);
}

// Claims, the held spin and the price cursor are left as they are, because Judge may still have to
// roll a spin on the closed board.
void DiscoPartyService::EndDiscoParty() {
    _endSubscription.Clear();
    _save.isActive = false;
    _isActiveRx.SetValue(false);
}

// Skips slots by isClaimed, while the draw skips them by _claimed. Claim updates both; if they
// differed, the total would not fit the slots being drawn from.
float DiscoPartyService::GetTotalWeight() const {
    double total = 0;
    for (const auto& slot : _slots)
        if (!slot.isClaimed) total += slot.probability;
    return static_cast<float>(total);
}

// The exact comparison works because the weight is copied from the balance and not computed.
// Validation wants a weight above 0 on the other rows, so this is row 0 or nothing.
std::optional<int> DiscoPartyService::TryGetFreeSlot() const {
    for (const auto& slot : _slots)
        if (slot.probability == 0.0f && !_claimed.contains(slot.slotId)) return slot.slotId;
    return std::nullopt;
}

// The first draw of a run takes the free slot without any chance involved. Later draws are
// weighted over the unclaimed slots, and none means that nothing can be drawn.
std::optional<int> DiscoPartyService::TryGetRandomSlot() {
    if (!_save.hasClaimedFree) {
        if (const auto free = TryGetFreeSlot()) {
            _save.hasClaimedFree = true;
            _onFreeClaimRx.OnNext(rx::Unit{});
            return free;
        }
    }
    if (claimedCount() >= static_cast<int>(_slots.size())) return std::nullopt;
    const float total = GetTotalWeight();
    if (total <= 0) {
        platform::Log::Error("COMBINED WEIGHT SHOULD BE GREATER THAN 0");
        return std::nullopt;
    }
    // With weights 10, 30 and 60 unclaimed on slots 1, 2 and 3 the total is 100. A draw of 25
    // passes slot 1 at a sum of 10 and stops at slot 2, where the sum reaches 40.
    const float r = _d.range(0.0f, total);
    float sum = 0;
    std::optional<int> last;
    for (const auto& slot : _slots) {
        if (_claimed.contains(slot.slotId)) continue;
        sum += slot.probability;
        last = slot.slotId;
        if (r < sum) return slot.slotId;
    }
    // A draw at the total (or past the last sum by rounding) takes the last unclaimed slot.
    return last;
}

void DiscoPartyService::Claim(int slotId) {
    _claimed.insert(slotId);
    for (auto& slot : _slots)
        if (slot.slotId == slotId) slot.isClaimed = true;
}

// The slot is claimed before its reward is registered and stays claimed if that fails. The result
// is then true with a null reward, so callers must test the pointer. The promise is handed over
// ungranted.
bool DiscoPartyService::TryGetRandomReward(int& slotId, std::shared_ptr<Rewards::RewardPromise>& reward, bool isPaidSpin) {
    reward = nullptr;
    const auto drawn = TryGetRandomSlot();
    if (!drawn) {
        slotId = -1;
        return false;
    }
    slotId = *drawn;
    Claim(slotId);
    if (const DiscoPartyBoardBalanceData* board = FindSavedBoard()) reward = _balance->RegisterSlot(*board, slotId);
    rx::MessageBroker& broker = *_d.broker;
    broker.Publish(Analytics::AnalyticMessages::Purchase::DiscoPartyIndexClaimedAnalyticMessage(_save.configVariant, slotId));
    // Spent only once a slot was drawn; the early return above leaves the spin held.
    if (isPaidSpin) _hasSpinRx.SetValue(false);
    if (claimedCount() >= static_cast<int>(_slots.size())) EndDiscoParty();
    // Saved last, so the claim, the spent spin and a possible end of the board go into one record.
    SaveRecord();
    return true;
}

// The cursor moves one step per delivered spin. With 11 SKUs, 0 gives the SKU of row 1 and 10 that
// of row 11; a higher cursor stays on the last one, and a negative one from a record counts as 0.
std::string DiscoPartyService::GetCurrentSku() const {
    if (!_config || _config->skuList.empty()) return {};
    const int last = static_cast<int>(_config->skuList.size()) - 1;
    return _config->skuList[static_cast<size_t>(std::clamp(_save.priceCursor, 0, last))];
}

std::string DiscoPartyService::GetCurrentPrice() const {
    const std::string sku = GetCurrentSku();
    if (sku.empty() || !_d.purchases) return {};
    return _d.purchases->GetPrice(sku);
}

task::Task<void> DiscoPartyService::BuySpin(std::string source) { return Buy(_alive, this, std::move(source)); }

task::Task<void> DiscoPartyService::Buy(std::weak_ptr<bool> alive, DiscoPartyService* self, std::string source) {
    std::shared_ptr<Shop::IPurchaseService> purchases;
    std::string sku;
    {
        auto token = alive.lock();
        // Only one spin can be held, so no second purchase starts until the first is spent.
        if (!token || !*token || self->_hasSpinRx.Value() || !self->_d.purchases) co_return;
        purchases = self->_d.purchases;
        sku = self->GetCurrentSku();
        if (sku.empty() || purchases->GetPrice(sku).empty()) co_return;
    }
    Shop::PurchaseAnalyticData analytics{"DiscoPartySpin", "DiscoPartyWindow", std::move(source)};
    const bool bought = co_await purchases->RealMoneyPurchase(sku, std::move(analytics));
    auto token = alive.lock();
    if (!token || !*token) co_return;
    // The price moves on only after a successful purchase; a cancelled one leaves the same SKU on
    // offer.
    if (bought) {
        self->_hasSpinRx.SetValue(true);
        ++self->_save.priceCursor;
    }
    self->SaveRecord();
}

void DiscoPartyService::RollUnattended(const DiscoPartyBoardBalanceData& board) {
    // After a restart, a board that has already run out is not resumed, so its slots may not be
    // built yet.
    if (!_config) BuildSlots(board);
    const bool hadClaimedFree = _save.hasClaimedFree;
    // Marked as taken for this draw, or TryGetRandomSlot would give the paid spin the free slot
    // and announce a free claim. The old value is put back only while the board runs, so the
    // player keeps an unused free spin.
    _save.hasClaimedFree = true;
    if (const auto drawn = TryGetRandomSlot()) {
        Claim(*drawn);
        if (auto promise = _balance->RegisterSlot(board, *drawn)) promise->Grant(true);
    } else {
        Core::DebugExtension::ReportErrorAsException(
            "[DiscoParty] a spin was delivered, but every slot of the board is taken: nothing to grant");
    }
    if (isBoardRunning()) _save.hasClaimedFree = hadClaimedFree;
}

// True means the delivery was dealt with, even when the board is gone and nothing can be rolled.
// False is returned only before the record is loaded, when LoadSave would overwrite whatever was
// set here.
bool DiscoPartyService::HandleLateDelivery() {
    if (!_loaded) return false;
    const DiscoPartyBoardBalanceData* board = FindSavedBoard();
    if (!board) {
        Core::DebugExtension::ReportErrorAsException("[DiscoParty] a spin was delivered, but the player has no board: nothing to roll");
        return true;
    }
    ++_save.priceCursor;
    // The flag holds a single spin. Two late deliveries on a running board therefore give one held
    // spin and one rolled at once; on a closed board both are rolled.
    if (isBoardRunning() && !_hasSpinRx.Value()) _hasSpinRx.SetValue(true);
    else RollUnattended(*board);
    SaveRecord();
    return true;
}

void DiscoPartyService::EnqueueMainWindow(std::string source) {
    if (!_d.orchestrator) return;
    // The queued call captures the flag and the window service but not this, so it may run after
    // the service is gone.
    std::weak_ptr<bool> alive = _alive;
    auto windows = _d.windows;
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window,
                                  [alive, windows, source] { return ShowMainWindow(alive, windows, source); });
}

task::Task<void> DiscoPartyService::ShowMainWindow(std::weak_ptr<bool> alive, std::shared_ptr<Core::IWindowService> windows,
                                                   std::string source) {
    {
        auto token = alive.lock();
        if (!token || !*token || !windows) co_return;
    }
    // The wait is created before the window is opened, and the opening itself is not awaited. The
    // queued event thus finishes when the window closes, not when it appears.
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<DiscoPartyWindowData>());
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(DiscoPartyWindowData{}, std::move(source)));
    co_await std::move(closed);
}

} // namespace Orchardy::Scripts::Promotions
