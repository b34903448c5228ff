/*
 * Runs a timed bonus event whose whole saved state is a finish date and a started flag. LoadSave
 * must come before Initialize, which resumes an event whose finish is still ahead, while
 * ActivateCoinCraze starts a new one or lengthens the running one. Both go through RunCoinCraze,
 * which starts the timer, raises the active flag the badge is registered with and registers the
 * bonus items. The timer's end undoes the last two.
 */
#include "events/coin_craze/CoinCrazeService.h"

#include "analytics/messages/special_event/CoinCrazeEventStartedAnalyticMessage.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "core/time/TimerV2.h"
#include "events/coin_craze/CoinCrazeWindowData.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "platform/rx/MessageBroker.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::SpecialEvents::CoinCraze {

const std::vector<MergeField::MergeBonusItemData>& CoinCrazeService::BonusItems() {
    static const std::vector<MergeField::MergeBonusItemData> items{{"CoinCurrency1", 10}, {"CoinCurrency2", 7}};
    return items;
}

void to_json(nlohmann::json& json, const CoinCrazeSaveData& save) {
    json = nlohmann::json{{"coinCrazeFinishDate", save.coinCrazeFinishDate}, {"isInited", save.isInited}};
}

void from_json(const nlohmann::json& json, CoinCrazeSaveData& save) {
    // Reset first, so a missing or null key gives the default and not a value left in `save`.
    save = {};
    if (const auto it = json.find("coinCrazeFinishDate"); it != json.end() && !it->is_null())
        it->get_to(save.coinCrazeFinishDate);
    if (const auto it = json.find("isInited"); it != json.end() && !it->is_null()) it->get_to(save.isInited);
}

CoinCrazeService::CoinCrazeService(Dependencies dependencies) : _d(std::move(dependencies)) {
    if (_d.badgeService)
        _d.badgeService->Register(UI::EBadgeHolderType::TowerLeft, kBadgeAddress, _isCoinCrazeActive.AsObservable(),
                                  kBadgePriority)
            .AddTo(_disposables);
}

CoinCrazeService::~CoinCrazeService() { Dispose(); }

void CoinCrazeService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<CoinCrazeService>("CoinCrazeService");
}

Core::ITimer* CoinCrazeService::timer() const { return _timer.get(); }

void CoinCrazeService::LoadSave(const CoinCrazeSaveData& save, int) { _saveData = save; }

void CoinCrazeService::Initialize() {
    // Resumes without opening the window. An event that ran out while the game was closed stays in
    // the save untouched.
    if (_saveData.isInited && _saveData.coinCrazeFinishDate > Core::ServerTime::UtcNow()) RunCoinCraze(false);
}

void CoinCrazeService::Dispose() {
    // The subscription calls into this object, so it goes before the timer does.
    _timerEnd.Dispose();
    _disposables.Clear();
    if (_timer && !_timer->IsDisposed()) _timer->Dispose();
}

void CoinCrazeService::ActivateCoinCraze(int minutesToAdd) {
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // At 12:00 with 60 minutes to add, a finish of 12:30 moves to 13:30 and no window opens. A
    // finish of 11:00 is first set to 12:00, giving 13:00, and the window opens.
    const bool fresh = !_saveData.isInited || _saveData.coinCrazeFinishDate < now;
    if (fresh) {
        _saveData.coinCrazeFinishDate = now;
        _saveData.isInited = true;
    }
    _saveData.coinCrazeFinishDate = _saveData.coinCrazeFinishDate + std::chrono::minutes(minutesToAdd);
    // Needs the new finish date already stored, as the timer's span is worked out from it.
    RunCoinCraze(fresh);
    if (_d.broker)
        _d.broker->Publish(Analytics::AnalyticMessages::SpecialEvent::CoinCrazeEventStartedAnalyticMessage{
            minutesToAdd * 60.0, Core::TotalSeconds(_saveData.coinCrazeFinishDate - Core::ServerTime::UtcNow())});
}

void CoinCrazeService::RunCoinCraze(bool openWindow) {
    // Subscribed once with the timer; doing it on each run would end the event several times over
    // after an extension.
    if (!_timer) {
        _timer = std::make_unique<Core::TimerV2>(_d.loop);
        _timerEnd = _timer->onTimerEndRx().Subscribe([this](const rx::Unit&) { EndCoinCraze(); });
    }
    _timer->Start(_saveData.coinCrazeFinishDate - Core::ServerTime::UtcNow());
    _isCoinCrazeActive.SetValue(true);
    if (_d.mergeFieldConfig) _d.mergeFieldConfig->RegisterMergeBonusItem(_EVENT_ID, BonusItems());
    if (openWindow) ShowWindowEnqueue("auto");
}

void CoinCrazeService::EndCoinCraze() {
    // The save keeps its started flag, so it is the past finish date that makes the next
    // activation a fresh one.
    _isCoinCrazeActive.SetValue(false);
    if (_d.mergeFieldConfig) _d.mergeFieldConfig->UnregisterMergeBonusItem(_EVENT_ID);
}

task::Task<void> CoinCrazeService::ShowWindow(std::shared_ptr<Core::IWindowService> windows, std::string source) {
    // The close is awaited from before the open, so a window the player
    // closes at once is still seen, and an open that finds the window
    // already showing waits for that one's close.
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<CoinCrazeWindowData>());
    co_await windows->OpenFor(CoinCrazeWindowData{}, source);
    co_await std::move(closed);
}

void CoinCrazeService::ShowWindowEnqueue(std::string source) {
    // Without the orchestrator or the window service the request is dropped, not kept for later.
    if (!_d.gameEventsOrchestrator || !_d.windowService) return;
    auto windows = _d.windowService;
    // Captures the window service and the source rather than this object, so a queued window does
    // not depend on its lifetime.
    auto activator = [windows, source] { return ShowWindow(windows, source); };
    // The exact text "auto", which RunCoinCraze passes, picks the start-window queue; any other
    // source goes in as an ordinary window event.
    if (source == "auto")
        _d.gameEventsOrchestrator->EnqueueStartWindow(Flow::Events::EStartWindow::CoinCraze, std::move(activator));
    else
        _d.gameEventsOrchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(activator), -1);
}

} // namespace Orchardy::Scripts::SpecialEvents::CoinCraze
