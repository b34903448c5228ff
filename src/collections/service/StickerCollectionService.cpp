/*
 * Runs the sticker collection from activation to pack opening, set rewards and the stars shop.
 * Once static data is loaded, a save that was already activated starts at once; any other first
 * passes a remote switch and a level gate. `InitStickerCollection` then builds the helpers from
 * the save, and until it has done so the queries return empty results and a pack or purchase is
 * refused. Opening a pack changes the saved state straight away, while the windows that show it go
 * through the presentation queue. The queued flows are coroutines that carry their own copies of
 * what they need, not a pointer to the service.
 */
#include "collections/service/StickerCollectionService.h"

#include "analytics/messages/sticker_collection/StarsShopOfferPurchasedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerPackOpenedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerSetCompletedAnalyticMessage.h"
#include "collections/model/StickerCollectionStateHelper.h"
#include "collections/model/StickerPackGenerator.h"
#include "collections/model/StickerRedDotsHelper.h"
#include "collections/service/StickerCollectionWindowData.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "core/save/PersistentRegistry.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Forget.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IGrantRewardService.h"
#include "story/service/IStoryService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/TypeNames.h"
#include "ui/windows/IWindowService.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Collections {

namespace Messages = Analytics::AnalyticMessages::StickerCollection;
using Core::ELoadingState;

namespace {

// Opens a window and ends at its close. A window that does not open (its
// template has not landed, or it already shows) ends the wait at once with a
// log line, so the presentation queue is never held by a close that cannot
// come and the flow around it goes on.
task::Task<bool> OpenAndWaitClose(std::shared_ptr<Core::IWindowService> windows, std::type_index windowType,
                                  std::shared_ptr<Core::WindowData> data, std::string source) {
    const std::string name = Core::TypeNames::ClassName(windowType);
    if (!windows) {
        platform::Log::Warning("[StickerCollection] {} not shown: there is no window service", name);
        co_return false;
    }
    // Open windows are looked up by type, so this wait could not tell a second window from the
    // first and would take the other one's close for its own.
    if (windows->openWindowsRx().Contains(windowType)) {
        platform::Log::Warning("[StickerCollection] {} not shown: it is already opening or open", name);
        co_return false;
    }
    // Taken before the open starts, so a close that happens while `OpenFor` is still running is
    // not missed.
    task::Task<void> closed = windows->WaitUntilWindowClose(windowType);
    // Gathers both kinds of failure, an exception and an open that quietly led nowhere, so that
    // they share one log line and one way out.
    std::string failure;
    try {
        co_await windows->OpenFor(windowType, std::move(data), std::move(source));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Three outcomes are told apart here. A window that is listed as open is waited for below; one
    // that has already closed has completed `closed` and counts as shown; if neither holds, no
    // close will come and waiting would hold the queue for good.
    if (failure.empty() && !closed.IsCompleted() && !windows->openWindowsRx().Contains(windowType))
        failure = "the open ended without a window";
    if (!failure.empty()) {
        platform::Log::Warning("[StickerCollection] {} not shown: {}", name, failure);
        co_return false;
    }
    co_await closed;
    co_return true;
}

// Drops the result, since the queue takes a task without a value. The parameters are by value
// because a coroutine keeps them in its frame, where they outlast the call that started it.
task::Task<void> WindowEvent(std::shared_ptr<Core::IWindowService> windows, std::type_index windowType,
                             std::shared_ptr<Core::WindowData> data, std::string source) {
    co_await OpenAndWaitClose(std::move(windows), windowType, std::move(data), std::move(source));
}

// The set window after a completed set is not waited for.
task::Task<void> OpenWithoutWaiting(std::shared_ptr<Core::IWindowService> windows, std::type_index windowType,
                                    std::shared_ptr<Core::WindowData> data, std::string source) {
    const std::string name = Core::TypeNames::ClassName(windowType);
    // The task is started and forgotten, so nobody would receive an exception from it; it is
    // logged here instead. `windows` is not checked, so the caller must pass one that is not null.
    try {
        co_await windows->OpenFor(windowType, std::move(data), std::move(source));
    } catch (const std::exception& e) {
        platform::Log::Warning("[StickerCollection] {} not shown: {}", name, e.what());
    }
}

} // namespace

StickerCollectionService::StickerCollectionService(Dependencies dependencies) : _d(std::move(dependencies)) {
    // Fills in missing random sources so that later draws need no null check. Order rolls use
    // `sharedRandom` and pack contents use `packRandom`; as long as they are separate objects,
    // drawing from one does not shift the sequence of the other.
    if (!_d.sharedRandom) _d.sharedRandom = std::make_shared<platform::Random>();
    if (!_d.packRandom) _d.packRandom = std::make_shared<platform::Random>();
}

StickerCollectionService::~StickerCollectionService() { Dispose(); }

void StickerCollectionService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<StickerCollectionService>("StickerCollectionService");
}

// These are the packs that `TryGetStickerPackForOrder` can hand out. The two lists are written
// separately, so change them together.
std::vector<std::string> StickerCollectionService::OrderPackIds() {
    return {"starter_pack", "common_pack", "uncommon_pack", "rare_pack"};
}

// Replaces the whole save. It has to come before static data finishes loading, because
// `OnStaticDataLoaded` reads `isActivated` and the helpers are built from what is stored here.
void StickerCollectionService::LoadSave(const StickerCollectionSaveData& save, int) { _saveData = save; }

void StickerCollectionService::Dispose() {
    // `_gate` holds the waits that lead up to activation, `_disposables` the level subscription
    // made by it. Their callbacks capture `this`, so both must be released before the object goes
    // away.
    _gate.Dispose();
    _disposables.Dispose();
}

// Gives a borrowed pointer into the static data, or null when there is no static data or reading
// the table throws a `logic_error`. Other kinds of exception pass through to the caller.
const StickerCollectionConfigRepository* StickerCollectionService::Config() const {
    try {
        return _d.staticData ? &_d.staticData->stickerCollectionConfig() : nullptr;
    } catch (const std::logic_error& e) {
        platform::Log::Error("[StickerCollection] no sticker configuration: {}", e.what());
        return nullptr;
    }
}

// ---- activation --------------------------------------------------------------

void StickerCollectionService::Initialize() {
    _loadingState.SetValue(ELoadingState::Loading);
    // Reports Loaded even though nothing was set up, so that whoever waits for this service is not
    // held up.
    if (!_d.staticData) {
        platform::Log::Error("[StickerCollection] no static data; the collection stays off");
        _loadingState.SetValue(ELoadingState::Loaded);
        return;
    }
    // `First` lets a single Loaded through, so activation is not started again if the static data
    // reports Loaded a second time.
    _d.staticData->loadingState()
        .AsObservable()
        .First([](ELoadingState state) { return state == ELoadingState::Loaded; })
        .Subscribe([this](ELoadingState) { OnStaticDataLoaded(); })
        .AddTo(_gate);
}

void StickerCollectionService::OnStaticDataLoaded() {
    // An activated save goes past both the remote switch and the level gate, so a player who
    // already has the collection keeps it when either would now say no.
    if (_saveData.isActivated) InitStickerCollection();
    else StartLevelGate();
    // Loaded means that the start-up decision has been taken, not that the collection is active:
    // the gate may still be waiting for a level. Callers have to look at
    // `isStickerCollectionActive` for that. For an activated save the set-up comes first, so its
    // helpers are built before waiters are told.
    _loadingState.SetValue(ELoadingState::Loaded);
}

void StickerCollectionService::StartLevelGate() {
    // Without remote configuration the gate goes on with its defaults: switched on, with
    // `kDefaultMinLevel` as the minimum.
    if (!_d.remoteConfig) {
        OnRemoteConfigLoaded();
        return;
    }
    _d.remoteConfig->loadingState()
        .AsObservable()
        .First([](ELoadingState state) { return state == ELoadingState::Loaded; })
        .Subscribe([this](ELoadingState) { OnRemoteConfigLoaded(); })
        .AddTo(_gate);
}

void StickerCollectionService::OnRemoteConfigLoaded() {
    // The second argument is the fallback, so a missing key leaves the collection on. Returning
    // here sets up no further wait, so a later level-up does not activate it.
    if (_d.remoteConfig && !_d.remoteConfig->GetBoolValue(kEnabledKey, true)) {
        platform::Log::Info("[StickerCollection] switched off remotely; inactive until the next start");
        return;
    }
    if (!_d.playerProgress) {
        platform::Log::Error("[StickerCollection] no player progress to gate the collection by level");
        return;
    }
    const int64_t minLevel = _d.remoteConfig ? _d.remoteConfig->GetLongValue(kMinLevelKey, kDefaultMinLevel) : kDefaultMinLevel;
    // The minimum level itself is enough: with a minimum of 10, a player at level 10 gets the
    // collection now and one at level 9 goes on to the wait below.
    if (_d.playerProgress->playerLevelRx().Value() >= minLevel) {
        InitStickerCollection();
        return;
    }
    // The level-complete presentation comes first; the collection after it.
    _d.playerProgress->playerLevelLateUpdateProgressRx()
        .First([minLevel](int level) { return level >= minLevel; })
        .Subscribe([this](int) {
            if (!_saveData.isActivated) InitStickerCollection();
        })
        .AddTo(_gate);
}

void StickerCollectionService::InitStickerCollection() {
    // `_stateHelper` doubles as the mark that set-up has been done, so a second call changes
    // nothing.
    if (_stateHelper) return;
    const StickerCollectionConfigRepository* config = Config();
    // Leaves before anything is built or saved: the collection stays inactive and `isActivated`
    // keeps its value, so the next start can try again.
    if (!config) return;
    _starsShopConfig = StarsShopConfig::Create();
    // Validation comes before the helpers because they are built from the save and should start
    // from its checked form.
    StickerCollectionSaveDataValidator::ValidateSaveData(*config, _saveData);
    _stateHelper = std::make_unique<StickerCollectionStateHelper>(*config, _saveData);
    _duplicateProtection = std::make_unique<StickerDuplicateProtection>(_saveData.duplicateStreaks);
    // The generator is handed the state helper and the duplicate protection, so both have to exist
    // by now; the order of these three lines matters.
    _generator = std::make_unique<StickerPackGenerator>(*config, *_stateHelper, *_duplicateProtection, _d.packRandom);
    if (_d.playerProgress)
        _d.playerProgress->playerLevelRx()
            .AsObservable()
            .Subscribe([this](int level) { _stateHelper->CheckIfSetsUnlockRequired(level); })
            .AddTo(_disposables);
    _redDotsHelper = std::make_unique<StickerRedDotsHelper>(*_stateHelper, *_starsShopConfig, _d.windows.get());
    // Picks up sets whose stickers are all there in the save but which are not marked Completed
    // yet. This runs ahead of the intro, so their flows are queued before it.
    for (const auto& [setId, set] : _stateHelper->setsState()) TryCompleteSet(set);
    // Read before the next line overwrites it; it is what separates a first activation, which gets
    // the intro, from a later start, which does not.
    const bool wasActivated = _saveData.isActivated;
    _saveData.isActivated = true;
    // Raised only after the helpers are built and the save is marked, so a subscriber that reacts
    // to it can use them at once.
    _isActive.SetValue(true);
    if (wasActivated || !_d.orchestrator) return;
    // Local copies let the lambda do without `this`: the intro may run long after this call, and
    // the shared pointers keep both services alive until then.
    auto story = _d.story;
    auto windows = _d.windows;
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, [story, windows] { return RunIntro(story, windows); },
                                  -1, std::string(kIntroTag));
}

task::Task<void> StickerCollectionService::RunIntro(std::shared_ptr<Story::IStoryService> story,
                                                    std::shared_ptr<Core::IWindowService> windows) {
    // Either service may be missing, and its step is then skipped. If the album is open when the
    // chapter ends, the event lasts until it closes, so the next queued presentation does not
    // appear on top of it.
    if (story) co_await story->RunChapterInline(kIntroTag, false);
    const std::type_index album = Core::WindowKey<StickerCollectionMainWindowData>();
    if (windows && windows->openWindowsRx().Contains(album)) co_await windows->WaitUntilWindowClose(album);
}

// ---- windows ------------------------------------------------------------------

void StickerCollectionService::EnqueueWindow(std::type_index windowType, std::shared_ptr<Core::WindowData> data,
                                             std::string source, std::optional<std::string> joinTag) {
    if (!_d.orchestrator) {
        platform::Log::Warning("[StickerCollection] no presentation queue; {} not shown", Core::TypeNames::ClassName(windowType));
        return;
    }
    auto windows = _d.windows;
    // The activator owns its copies and passes on copies again, so it depends neither on this
    // service nor on the arguments of the call that queued it.
    auto activator = [windows, windowType, data, source] { return WindowEvent(windows, windowType, data, source); };
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(activator), -1, std::nullopt, std::move(joinTag));
}

void StickerCollectionService::ShowMainWindowEnqueue(const std::string& source) {
    // Passes the same tag under which `InitStickerCollection` queues the intro, which is how a
    // request for the album can join the intro.
    EnqueueWindow(Core::WindowKey<StickerCollectionMainWindowData>(), std::make_shared<StickerCollectionMainWindowData>(),
                  source, std::string(kIntroTag));
}

// ---- sets ------------------------------------------------------------------------

std::vector<std::shared_ptr<StickerSetStateData>> StickerCollectionService::GetSetStatesBy(EStickerSetType setType) const {
    // Empty before activation. The entries are the live shared states, not snapshots, so a change
    // made through them reaches the collection.
    std::vector<std::shared_ptr<StickerSetStateData>> sets;
    if (!_stateHelper) return sets;
    for (const auto& [id, set] : _stateHelper->setsState())
        if (set->config.type == setType) sets.push_back(set);
    return sets;
}

std::shared_ptr<StickerSetStateData> StickerCollectionService::GetSet(const std::string& id) const {
    // An inactive collection and an unknown id end the same way, in a log line and null, so a
    // caller cannot tell them apart from the result.
    const auto* set = _stateHelper ? _stateHelper->setsState().Find(id) : nullptr;
    if (set) return *set;
    platform::Log::Error("StickerSet with id: {} not found", id);
    return nullptr;
}

void StickerCollectionService::TryCompleteSet(const std::shared_ptr<StickerSetStateData>& set) {
    // The Completed check keeps a set from being rewarded twice; `OpenStickerPack` relies on it,
    // as it calls this once per card and two cards may belong to one set. A set without stickers
    // is turned away here because the loop below would find nothing missing and let it pass.
    if (!set || set->saveData->stickerSetState == EStickerSetState::Completed || set->saveData->stickers.empty()) return;
    // One missing sticker is enough to stop: counts of 1, 2 and 0 leave the set open, while 1, 2
    // and 1 complete it.
    for (const auto& sticker : set->saveData->stickers)
        if (!sticker || sticker->count <= 0) return;
    set->saveData->stickerSetState = EStickerSetState::Completed;
    _stateHelper->CalculateCompletedSets();
    // Promised (and saved with the Completed state) before the flow is
    // queued: a flow lost to a quit is paid by the next gameplay start.
    if (_d.grants) _d.grants->PromiseRewards(set->config.rewards);
    else platform::Log::Error("[StickerCollection] no grant flow; the rewards of set '{}' are not paid", set->config.setId);
    // Without a queue only the presentation is dropped; the completed state and any promise made
    // above remain.
    if (!_d.orchestrator) return;
    auto windows = _d.windows;
    auto grants = _d.grants;
    // Unlike the two shared pointers, this is a plain pointer, so the queued flow does not keep
    // the broker alive; it must outlive the flow.
    rx::MessageBroker* broker = _d.broker;
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, [windows, grants, broker, set] {
        return RunSetCompleteFlow(windows, grants, broker, set, "auto");
    });
}

task::Task<void> StickerCollectionService::RunSetCompleteFlow(std::shared_ptr<Core::IWindowService> windows,
                                                              std::shared_ptr<Rewards::IGrantRewardService> grants,
                                                              rx::MessageBroker* broker, std::shared_ptr<StickerSetStateData> set,
                                                              std::string source) {
    auto complete = std::make_shared<StickerSetCompleteWindowData>();
    complete->setState = set;
    // The result is ignored on purpose of the flow: whether or not the window could be shown, the
    // rewards below are granted.
    co_await OpenAndWaitClose(windows, Core::WindowKey<StickerSetCompleteWindowData>(), complete, source);
    if (grants) co_await grants->GrantPromisedRewardsIfExist(false, std::nullopt, false, -1);
    if (windows) {
        auto page = std::make_shared<StickerSetWindowData>();
        page->setState = set;
        // Not awaited, so the queue event can end while the set's page is still open. The page is
        // therefore no obstacle to the next presentation.
        task::Forget(OpenWithoutWaiting(windows, Core::WindowKey<StickerSetWindowData>(), page, source));
    }
    if (broker) broker->Publish(Messages::StickerSetCompletedAnalyticMessage(set->config.setId));
}

// ---- packs --------------------------------------------------------------------------

void StickerCollectionService::OpenStickerPack(const std::string& packId) {
    // The generator exists only after activation, so its absence stands for an inactive
    // collection; a configuration that cannot be read is treated the same way.
    const StickerCollectionConfigRepository* config = _generator ? Config() : nullptr;
    if (!config) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[StickerCollection] pack '{}' opened while the collection is not active; nothing happens", packId));
        return;
    }
    if (!config->packsConfig().contains(packId)) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[StickerCollection] unknown sticker pack '{}'; nothing is drawn", packId));
        return;
    }
    // Filled in by the generator and used only for the analytics message at the end.
    bool withGuaranteedNew = false;
    const std::vector<std::string> ids = _generator->GenerateStickersForPack(packId, withGuaranteedNew);
    StickerStateList granted;
    for (const std::string& id : ids) {
        const auto* found = _stateHelper->stickersState().Find(id);
        // An id without a state is passed over: it gets no card and raises no count, so fewer
        // cards than drawn ids may be dealt.
        if (!found) continue;
        const std::shared_ptr<StickerStateData>& sticker = *found;
        EStickerState& state = sticker->saveData->state;
        // `state` refers into the save, so this writes straight to it. Stickers already waiting to
        // be unlocked or unlocked keep their state; otherwise a duplicate would send an unlocked
        // sticker back a step.
        if (state != EStickerState::ReadyToUnlock && state != EStickerState::Unlocked) state = EStickerState::ReadyToUnlock;
        // Repeats within a pack are counted one by one: a sticker at 0 that is drawn twice ends at
        // 2 and stands in `granted` twice.
        sticker->saveData->count += 1;
        granted.push_back(sticker);
    }
    bool withNew = false;
    for (const auto& sticker : granted) withNew = withNew || sticker->saveData->count == 1;

    auto data = std::make_shared<GrantStickerRewardWindowData>();
    data->packId = packId;
    data->stickers = granted;
    // Has to be read before `CalculateDuplicatedStars` below, so that the window starts from the
    // old balance and the stars of this pack can be added on screen.
    data->duplicatedStarsBefore = _stateHelper->duplicatedStars();
    // Queued before the sets are checked, so the cards enter the queue ahead of any set-complete
    // flow that they bring about.
    EnqueueWindow(Core::WindowKey<GrantStickerRewardWindowData>(), data, "button_click");

    _stateHelper->CalculateDuplicatedStars();
    _stateHelper->CalculateCollectedStickers();
    // The red dots come after the recalculations because they should be judged by the new totals,
    // not by those from before the pack.
    _redDotsHelper->CheckForStickers(granted);
    _redDotsHelper->CheckForStarsShop();
    for (const auto& sticker : granted)
        if (const auto* set = _stateHelper->setsState().Find(sticker->config.setId)) TryCompleteSet(*set);
    // Announced last, with counts, totals and sets already updated, so a subscriber that reads the
    // collection sees the result of this pack.
    _onStickersGranted.OnNext(granted);
    if (_d.broker) _d.broker->Publish(Messages::StickerPackOpenedAnalyticMessage(packId, withNew, withGuaranteedNew));
}

bool StickerCollectionService::TryPurchaseStarsShopOffer(const StarsShopOfferData& offer) {
    if (!_stateHelper) return false;
    // Kept from before the payment, because the analytics message reports the balance the player
    // had when buying.
    const int32_t balance = _stateHelper->duplicatedStars();
    // The exact price is enough: 50 stars buy an offer at 50, while 49 do not and leave everything
    // as it was.
    if (balance < offer.starsPrice) return false;
    // Started but not awaited, so this method can return true while the rewards are still being
    // granted.
    if (_d.grants) Core::DebugExtension::ForgetWithReport(_d.grants->GrantRewards(offer.rewards, true, offer.chestId, false));
    _stateHelper->ReduceDuplicatedCards(offer.starsPrice);
    _redDotsHelper->CheckForStarsShop();
    if (_d.broker) _d.broker->Publish(Messages::StarsShopOfferPurchasedAnalyticMessage(offer.chestId, offer.starsPrice, balance));
    return true;
}

std::optional<Rewards::PendingRewardData> StickerCollectionService::TryGetStickerPackForOrder(
    Data::EStaticOrderDifficulty difficulty) {
    if (!_isActive.Value()) return std::nullopt;
    // Rolled before the difficulty is looked at, so an order that yields no pack still uses up one
    // draw from the shared source. Moving it into the cases would shift the rolls that follow.
    const int r = _d.sharedRandom->Range(0, 100);
    const char* packId = nullptr;
    switch (difficulty) {
    // Rolls from 90 up give the rare pack: 89 is still uncommon, 90 is rare.
    case Data::EStaticOrderDifficulty::Hard: packId = r > 89 ? "rare_pack" : "uncommon_pack"; break;
    // Two limits make three bands: 69 gives the starter pack, 70 to 89 the common one, and 90 or
    // more the uncommon one.
    case Data::EStaticOrderDifficulty::Medium: packId = r < 70 ? "starter_pack" : r > 89 ? "uncommon_pack" : "common_pack"; break;
    default: return std::nullopt;
    }
    return Rewards::PendingRewardData(Rewards::ERewardType::StickerPack, packId, 1);
}

// Like the sticker count below, this reads 0 until the collection is active, so callers need no
// check of their own.
int StickerCollectionService::completedSetsCount() const { return _stateHelper ? _stateHelper->completedSetsCount() : 0; }

int StickerCollectionService::collectedStickersCount() const {
    return _stateHelper ? _stateHelper->collectedStickersCount() : 0;
}

} // namespace Orchardy::Scripts::Collections
