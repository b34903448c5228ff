/*
 * Runs a promotion in which a row of free and paid reward cards gives points toward missions. A
 * chain starts either as the intro, once sticker and remote config data are loaded and the player
 * is past a set day, or from a calendar run handed to TryActivate. StartChain and Resume both lead
 * to RunChainPromotion, which sets the end timer, the red dot and the active flag; when the timer
 * ends, Judge decides what comes next. The live position is kept in _promotionData and the rest in
 * _save, and GetSave and LoadSave join and split the two. Coroutines and queued windows check
 * _alive before they touch the service.
 */
#include "promotions/chain/ChainPromotionService.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "collections/service/IStickerCollectionService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "promotions/PromotionCalendarGate.h"
#include "promotions/RecordFields.h"
#include "rewards/service/EPromiseState.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/RealMoneyBundle.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Promotions {

namespace {
constexpr const char* kPotType = "Pot";
} // namespace

// The target is reset first, so a reward that is absent or not an object leaves the field empty
// rather than holding an earlier value.
void from_json(const nlohmann::json& json, ChainPromotionLegacyMissionData& mission) {
    mission = {};
    RecordFields::Read(json, "targetPoints", mission.targetPoints);
    if (auto it = json.find("reward"); it != json.end() && it->is_object())
        mission.reward = Rewards::PendingRewardData::FromJson(*it);
}

// Entries of freeRewards that are not objects, or that FromJson can't read, are skipped one by
// one; the others keep their order.
void from_json(const nlohmann::json& json, ChainPromotionLegacyOfferData& offer) {
    offer = {};
    RecordFields::Read(json, "sku", offer.sku);
    RecordFields::Read(json, "progressPoints", offer.progressPoints);
    if (auto it = json.find("freeRewards"); it != json.end() && it->is_array())
        for (const auto& reward : *it)
            if (auto read = reward.is_object() ? Rewards::PendingRewardData::FromJson(reward) : std::nullopt)
                offer.freeRewards.push_back(*read);
}

// The legacy lists are written as null whatever the struct holds, because their content lives on
// in the chain. The deliveredSkus key is left out when the list is empty, which from_json reads
// back as an empty list.
void to_json(nlohmann::json& json, const ChainPromotionSaveData& save) {
    json = nlohmann::json{{"chainPromotionFinishDate", save.chainPromotionFinishDate},
                          {"isChainPromotionInited", save.isChainPromotionInited},
                          {"isIntroStarted", save.isIntroStarted},
                          {"isIntroChain", save.isIntroChain},
                          {"isCheatRun", save.isCheatRun},
                          {"chain", nullptr},
                          {"missions", nullptr},
                          {"offers", nullptr},
                          {"currentMissionId", save.currentMissionId},
                          {"currentMissionPoints", save.currentMissionPoints},
                          {"currentOfferId", save.currentOfferId},
                          {"isCauldronPurchased", save.isCauldronPurchased}};
    if (save.chain) json["chain"] = *save.chain;
    if (!save.deliveredSkus.empty()) json["deliveredSkus"] = save.deliveredSkus;
}

// Tolerates damaged records: a wrong shape in one part costs that part and not the whole save. A
// null chain, as to_json writes it when there is none, fails the is_object test and stays empty.
void from_json(const nlohmann::json& json, ChainPromotionSaveData& save) {
    save = {};
    RecordFields::Read(json, "chainPromotionFinishDate", save.chainPromotionFinishDate);
    RecordFields::Read(json, "isChainPromotionInited", save.isChainPromotionInited);
    RecordFields::Read(json, "isIntroStarted", save.isIntroStarted);
    RecordFields::Read(json, "isIntroChain", save.isIntroChain);
    RecordFields::Read(json, "isCheatRun", save.isCheatRun);
    RecordFields::Read(json, "currentMissionId", save.currentMissionId);
    RecordFields::Read(json, "currentMissionPoints", save.currentMissionPoints);
    RecordFields::Read(json, "currentOfferId", save.currentOfferId);
    RecordFields::Read(json, "isCauldronPurchased", save.isCauldronPurchased);
    if (auto it = json.find("deliveredSkus"); it != json.end() && it->is_array())
        for (const auto& sku : *it)
            if (sku.is_string()) save.deliveredSkus.push_back(sku.get<std::string>());
    // Has its own try block, apart from the legacy lists, so that an unreadable chain still lets
    // LoadSave fall back on missions and offers.
    try {
        if (auto it = json.find("chain"); it != json.end() && it->is_object()) save.chain = it->get<ChainPromotionChainData>();
    } catch (const nlohmann::json::exception&) {
        save.chain.reset();
    }
    // The two lists are dropped together on an error, since the migration builds one chain from
    // both and half of the pair would not match.
    try {
        if (auto it = json.find("missions"); it != json.end() && it->is_array())
            save.missions = it->get<std::vector<ChainPromotionLegacyMissionData>>();
        if (auto it = json.find("offers"); it != json.end() && it->is_array())
            save.offers = it->get<std::vector<ChainPromotionLegacyOfferData>>();
    } catch (const nlohmann::json::exception&) {
        save.missions.reset();
        save.offers.reset();
    }
}

void ChainPromotionService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<ChainPromotionService>("ChainPromotionService");
}

ChainPromotionService::ChainPromotionService(Dependencies dependencies)
    : CalendarPromotionService(std::move(dependencies), FEATURE_NAME, {ENABLED_KEY, "", 1}) {
    // Built from _d and not from the parameter, which has been moved into the base by now. The
    // callbacks give the balance two answers about a sku: whether the chain in hand has a card for
    // it, and whether a delivery of it could be granted here.
    _balance = std::make_shared<ChainPromotionBalance>(
        _d.remoteConfig, [this](const std::string& sku) { return IsRunningChainSku(sku); },
        [this](const std::string& sku) { return GrantLateDelivery(sku); });
    if (_d.purchases) _d.purchases->RegisterDeliveryHandler(_balance);
    RegisterBadge(UI::EBadgeHolderType::TowerRight, kBadgeAddress, _isActive.AsObservable(), kBadgePriority);
}

// The flag is set to false as well as released, because a coroutine may hold a locked token at
// this moment; it then still reads that the service is gone. The subscriptions are cleared next,
// as their handlers capture this.
ChainPromotionService::~ChainPromotionService() {
    *_alive = false;
    _timerSubscriptions.Clear();
    _activationSubscription.Clear();
    _pendingSubscriptions.Clear();
    _loadSubscriptions.Clear();
    _lifetime.Clear();
}

// Needs all three: a chain was started, its finish date lies strictly ahead, and its cards are
// present. A record whose chain could not be read or migrated therefore counts as not running,
// even before its finish date.
bool ChainPromotionService::isChainRunning() const {
    return _save.isChainPromotionInited && _save.chainPromotionFinishDate > Core::ServerTime::UtcNow() &&
           _promotionData.hasChain();
}

// --- start-up ---

void ChainPromotionService::Initialize() {
    if (!_d.stickers || !_d.remoteConfig) return;
    // CombineLatest makes the order of the two loads irrelevant: the start waits until both states
    // are Loaded at the same time.
    auto bothLoaded = _d.stickers->loadingState().AsObservable().CombineLatest(
        _d.remoteConfig->loadingState().AsObservable(), [](const Core::ELoadingState& a, const Core::ELoadingState& b) {
            return a == Core::ELoadingState::Loaded && b == Core::ELoadingState::Loaded;
        });
    bothLoaded.Where([](const bool& loaded) { return loaded; })
        .First()
        .Subscribe([this](const bool&) {
            // Keeps the start to one per service, even if Initialize has subscribed more than
            // once.
            if (_handledLoad) return;
            _handledLoad = true;
            HandleStickerCollectionLoaded();
        })
        .AddTo(_loadSubscriptions);
}

// Resumes just the intro chain here; a calendar chain is resumed through TryActivate, where its
// run is known and may move the finish date. isIntroStarted keeps an intro that was already given
// from being scheduled again.
void ChainPromotionService::HandleStickerCollectionLoaded() {
    if (!_gate.IsEnabled()) return;
    if (_save.isIntroChain && isChainRunning()) {
        Resume(true, "app_loaded");
        return;
    }
    if (!_save.isIntroStarted && ChainPromotionBalance::IsValid(_balance->data())) ScheduleIntro();
}

// The unlock day itself is not enough, the current day must be greater. With introUnlockAfterDay
// 3, day 3 subscribes to completed chores and the first chore that finds day 4 or later starts the
// intro.
void ChainPromotionService::ScheduleIntro() {
    const auto& balance = _balance->data();
    if (!balance || !_d.playerProgress) return;
    const int32_t unlockAfter = balance->introUnlockAfterDay;
    if (unlockAfter < _d.playerProgress->progressData().currentDay()) {
        StartIntro();
        return;
    }
    // Drops an earlier wait, so that calling this twice can't leave two handlers that both start
    // the intro.
    _activationSubscription.Clear();
    _d.playerProgress->onChoreCompleted()
        .Subscribe([this, unlockAfter](const std::string&) {
            if (!_d.playerProgress || _d.playerProgress->progressData().currentDay() <= unlockAfter) return;
            // Copied first: clearing ends this very handler.
            ChainPromotionService* self = this;
            self->_activationSubscription.Clear();
            self->StartIntro();
        })
        .AddTo(_activationSubscription);
}

void ChainPromotionService::StartIntro() {
    if (isChainRunning()) return;
    const auto& balance = _balance->data();
    _save.isIntroStarted = true;
    // Whole days are turned into hours from the present server time: 3 days give a finish 72 hours
    // ahead. Without a balance it falls back to one day.
    const int days = balance ? balance->introDurationDays : 1;
    StartChain(ChainPromotionBalance::INTRO_CONFIG_ID, Core::ServerTime::UtcNow() + Core::TimeSpan(std::chrono::hours(24 * days)),
               true, false);
}

// Nothing of the running state changes until the chain has been found, so an unknown configId
// leaves the previous chain's record as it was. isCauldronPurchased is deliberately not among the
// values set here: it outlasts a chain, and a later chain has its pots replaced too.
void ChainPromotionService::StartChain(const std::string& configId, Core::DateTime finishDate, bool isIntro, bool isCheat) {
    std::optional<ChainPromotionChainData> chain = _balance->CopyChain(configId);
    if (!chain) {
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[ChainPromotion] no chain '{}' in '{}', the chain is not started", configId, ChainPromotionBalance::REMOTE_KEY));
        return;
    }
    _save.chainPromotionFinishDate = finishDate;
    _save.isChainPromotionInited = true;
    _save.isIntroChain = isIntro;
    _save.isCheatRun = isCheat;
    _loaded = true;
    // The chain is held by value with mission, points and card all at zero. The service edits
    // these cards later, when it replaces pots or fills in rewards.
    _promotionData = ChainPromotionData{std::move(chain), 0, 0, 0};
    // Comes before the run begins, since running it may queue the window that shows these cards.
    DefineContainers();
    RunChainPromotion(true, "feature_presentation");
    rx::MessageBroker& broker = *_d.broker;
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage(
        FEATURE_NAME, configId, Core::TotalSeconds(finishDate - Core::ServerTime::UtcNow())));
}

// Shared by new and resumed chains. Cards are filled and settled first because settling can move
// the current card, and the red dot and the window must reflect the card that is current
// afterwards.
void ChainPromotionService::RunChainPromotion(bool withAutoOpen, const std::string& source) {
    FillMigratedPaidCards();
    if (SettleDeliveredCards()) PayCompletedMissions();
    // The timer object is reused from chain to chain, so the old end handler has to go first;
    // otherwise one end would be handled twice.
    _timerSubscriptions.Clear();
    if (!_timer) _timer = std::make_unique<Core::TimerV2>(_d.loop);
    std::weak_ptr<bool> alive = _alive;
    _timer->onTimerEndRx()
        .Subscribe([alive, this](const rx::Unit&) {
            Core::DebugExtension::ForgetWithReport(EndAfterWindow(alive, this));
        })
        .AddTo(_timerSubscriptions);
    const auto left = _save.chainPromotionFinishDate - Core::ServerTime::UtcNow();
    _timer->Start(std::chrono::duration_cast<std::chrono::milliseconds>(left));
    // Set before _isActive, so that whoever reacts to the promotion becoming active already reads
    // the right red dot.
    CheckRedDot();
    _isActive.SetValue(true);
    if (withAutoOpen) ShowWindowEnqueue(source);
}

// Does nothing while the promotion is active, which lets several callers ask for it without
// restarting the timer or queuing the window again.
void ChainPromotionService::Resume(bool withAutoOpen, const std::string& source) {
    if (_isActive.Value()) return;
    // A calendar chain follows its run when the run was prolonged, but is not cut short: saved
    // finish on the 10th and run end on the 12th gives the 12th, while a run end on the 8th leaves
    // the 10th. Intro and cheat chains keep their own date.
    if (!_save.isIntroChain && !_save.isCheatRun && _currentEvent && _currentEvent->endDate > _save.chainPromotionFinishDate)
        _save.chainPromotionFinishDate = _currentEvent->endDate;
    RunChainPromotion(withAutoOpen, source);
}

// Puts off the end of the chain while its window is open, so the state isn't changed under the
// player. It is static and takes the flag, because the service may be destroyed during the wait.
task::Task<void> ChainPromotionService::EndAfterWindow(std::weak_ptr<bool> alive, ChainPromotionService* self) {
    {
        auto token = alive.lock();
        if (!token || !*token) co_return;
        auto windows = self->_d.windows;
        if (windows && windows->openWindowsRx().Contains(Core::WindowKey<ChainPromotionWindowData>())) {
            auto closed = windows->WaitUntilWindowClose(Core::WindowKey<ChainPromotionWindowData>());
            // The token is let go before suspending and locked anew afterwards; a check made
            // before the wait says nothing about the service after it.
            token.reset();
            co_await std::move(closed);
        }
    }
    auto token = alive.lock();
    if (!token || !*token) co_return;
    self->HandleChainEnded();
}

void ChainPromotionService::HandleChainEnded() {
    // Must come before Judge: Resume returns at once while the flag is true, so a chain whose
    // finish date still lies ahead could not be taken up again.
    _isActive.SetValue(false);
    // The chain that sold them is over; a later one sells its cards anew.
    _save.deliveredSkus.clear();
    Judge();
}

// --- calendar ---

void ChainPromotionService::TryActivate(const Flow::Calendar::CalendarEventData* run) {
    _pendingSubscriptions.Clear();
    _currentEvent.reset();
    // Checked before the gate, so a cheat chain resumes even when the feature is switched off, and
    // before the run is stored, so no calendar run can prolong or replace it.
    if (_save.isCheatRun && isChainRunning()) {
        Resume(true, "app_loaded");
        return;
    }
    if (!_gate.IsEnabled()) return;
    if (run) _currentEvent = *run;
    Judge();
}

// Picks one of four outcomes: resume the running chain, drop the run, begin it, or wait for the
// sticker collection to become active. It is called again after each wait and after a chain ends,
// so it reads all state afresh and relies on nothing from an earlier call.
void ChainPromotionService::Judge() {
    if (isChainRunning()) {
        Resume(true, "app_loaded");
        return;
    }
    if (!_currentEvent) return;
    // A run is taken up just when it is still open and the intro has been started at some point;
    // calendar chains thus come after the intro.
    if (_currentEvent->endDate <= Core::ServerTime::UtcNow() || !_save.isIntroStarted) {
        // Not kept: a later call of the calendar hands the run in again.
        _currentEvent.reset();
        return;
    }
    if (_d.stickers && _d.stickers->isStickerCollectionActive().Value()) {
        Begin(*_currentEvent);
        return;
    }
    if (!_d.stickers) return;
    // Leaves a single waiter, so one activation of the collection leads to one new judgement.
    _pendingSubscriptions.Clear();
    _d.stickers->isStickerCollectionActive()
        .AsObservable()
        .Where([](const bool& active) { return active; })
        .First()
        .Subscribe([this](const bool&) {
            // Copied first: clearing ends this very handler, and the judge may wait again.
            ChainPromotionService* self = this;
            self->_pendingSubscriptions.Clear();
            self->Judge();
        })
        .AddTo(_pendingSubscriptions);
}

// Here run refers to the value inside _currentEvent, so it must not be read once _currentEvent has
// been reset; that is why the report comes first. The intro's id is refused, as that chain is
// started by StartIntro.
void ChainPromotionService::Begin(const Flow::Calendar::CalendarEventData& run) {
    const auto& balance = _balance->data();
    if (!balance || run.configId == ChainPromotionBalance::INTRO_CONFIG_ID || !ChainPromotionBalance::Find(balance, run.configId)) {
        PromotionCalendarGate::ReportUnknownConfig("ChainPromotion", run, "chain");
        _currentEvent.reset();
        return;
    }
    if (Core::ServerTime::UtcNow() < run.startDate) {
        _currentEvent.reset();
        return;
    }
    // Tells whether this run was already played. For a run from the 10th to the 17th, a saved
    // finish on the 17th is later than the start, so the chain is not given a second time; a
    // finish on the 8th belongs to an earlier chain and the run starts. An intro's finish date
    // says nothing about the run and is ignored.
    if (_save.isIntroChain || !(_save.chainPromotionFinishDate > run.startDate))
        StartChain(run.configId, run.endDate, false, false);
}

// --- cards and missions ---

ChainPromotionData& ChainPromotionService::chainPromotionData() {
    ValidatePromotionData();
    return _promotionData;
}

// Turns each pot in the chain into energy once the pot is owned, since the row can offer it again.
// It waits while the pot's promise is alive, not failed and not yet granted; an expired promise,
// as after a restart, doesn't hold it back. Repeated calls are harmless: after the first pass no
// reward of type Pot is left, so nothing is defined again.
void ChainPromotionService::ValidatePromotionData() {
    if (!_save.isCauldronPurchased || !_promotionData.hasChain()) return;
    // The bought pot's container is opened when its grant applies; replacing
    // before then would pay the energy instead of the pot just bought.
    if (auto pot = _potPromise.lock(); pot && !pot->isFailed() && pot->stateRx().Value() < Rewards::EPromiseState::Granted)
        return;
    bool replaced = false;
    for (auto& card : _promotionData.chain->cards) {
        if (!card) continue;
        for (auto& reward : card->rewards) {
            if (!reward || reward->type != kPotType) continue;
            reward = ChainPromotionRewardJson{"EnergyCurrency1", "EnergyCurrency", kPotReplacementAmount};
            replaced = true;
        }
    }
    if (replaced) DefineContainers();
}

// A free card's container is named by position, so card 4 gives ChainPromotionCard_4 in whichever
// chain it stands; a paid card's goes by its skuBase. The containers must therefore be defined
// again when the chain or its rewards change. The broker must not be null.
std::optional<Rewards::RewardData> ChainPromotionService::DefineContainer(const ChainPromotionCardBalanceData& card, int cardId) {
    rx::MessageBroker& broker = *_d.broker;
    if (card.isFree())
        return Rewards::PredefinedRewardContainers::DefineRewardContainer(kFreeCardContainerPrefix + std::to_string(cardId),
                                                                          "Container", card.GetRewards(), broker);
    return Shop::RealMoneyBundle::DefineContainer(card.skuBase, card.GetRewards(), &broker);
}

void ChainPromotionService::DefineContainers() {
    if (!_promotionData.hasChain()) return;
    for (int i = 0; i < _promotionData.cardCount(); ++i)
        if (const auto& card = _promotionData.chain->cards[static_cast<size_t>(i)]) DefineContainer(*card, i);
}

// Chains migrated from the legacy lists can hold paid cards with a sku but no rewards. These are
// looked up in the balance by sku, and a card not found stays empty until a later call. Cards that
// have rewards are left alone, so it can be called at any time.
void ChainPromotionService::FillMigratedPaidCards() {
    if (!_promotionData.chain) return;
    bool filled = false;
    for (auto& card : _promotionData.chain->cards) {
        if (!card || card->skuBase.empty() || !card->rewards.empty()) continue;
        if (const ChainPromotionCardBalanceData* source = ChainPromotionBalance::FindCard(_balance->data(), card->skuBase)) {
            card->rewards.insert(card->rewards.end(), source->rewards.begin(), source->rewards.end());
            filled = true;
        }
    }
    if (filled) DefineContainers();
}

void ChainPromotionService::CheckRedDot() {
    const ChainPromotionCardBalanceData* card = _promotionData.hasChain() ? _promotionData.currentCard() : nullptr;
    _isRedDotActive.SetValue(card && card->isFree());
}

std::shared_ptr<Rewards::RewardPromise> ChainPromotionService::GrantCurrentCard(bool isEnqueue) {
    // Runs before the card is copied, so a pot that is already owned is paid as energy.
    ValidatePromotionData();
    if (!_promotionData.hasChain() || !_promotionData.currentCard()) return nullptr;
    // Index and card are taken by value before AdvanceCard, as both would otherwise describe the
    // next card, and the container would be defined for the wrong one.
    const int cardId = _promotionData.currentCardIndex();
    const ChainPromotionCardBalanceData card = *_promotionData.currentCard();
    bool holdsPot = false;
    for (const auto& reward : card.GetRewards()) holdsPot = holdsPot || reward.type() == kPotType;
    if (holdsPot) _save.isCauldronPurchased = true;
    _promotionData.AdvanceCard();
    // The points count with the grant itself, so a window closed mid-take
    // never loses them; the window only animates toward the new total.
    _promotionData.currentMissionPoints += card.progressPoints;
    // The card now current may be one that was delivered earlier. The result isn't used here:
    // completed missions are left to the caller, as GrantLateDelivery does with
    // PayCompletedMissions.
    SettleDeliveredCards();
    std::optional<Rewards::RewardData> container = DefineContainer(card, cardId);
    if (!container || !_d.rewards) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[ChainPromotion] card {} of '{}' has no container to grant", cardId, _promotionData.chain->configId));
        return nullptr;
    }
    auto promise = _d.rewards->Register(*container);
    if (!promise) return nullptr;
    // Stored before Grant, so that a call to chainPromotionData during the grant already finds the
    // promise and holds back the replacement. The pointer is weak and doesn't keep the promise
    // alive.
    if (holdsPot) _potPromise = promise;
    promise->Grant(isEnqueue);
    return promise;
}

// Pays the reward and leaves the mission track alone; the step to the next mission is made by
// TryCompleteMission.
std::shared_ptr<Rewards::RewardPromise> ChainPromotionService::GrantMission(const ChainPromotionMissionBalanceData& mission,
                                                                            bool isEnqueue) {
    if (!_d.rewards) return nullptr;
    auto promise = _d.rewards->Register(mission.GetReward());
    if (promise) promise->Grant(isEnqueue);
    return promise;
}

// --- window ---

void ChainPromotionService::ShowWindowEnqueue(std::string source) {
    if (!_d.orchestrator) return;
    std::weak_ptr<bool> alive = _alive;
    Flow::Events::GameEventActivator show = [alive, this, source] { return ShowWindow(alive, this, source); };
    // A click on the badge is queued as an ordinary window event, while automatic openings such as
    // app_loaded take the ChainPromotion slot among the start windows.
    if (source == "badge_click")
        _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(show));
    else
        _d.orchestrator->EnqueueStartWindow(Flow::Events::EStartWindow::ChainPromotion, std::move(show));
}

// Runs when the queue reaches it, which may be after the service is gone, hence the check at the
// start and again after the wait. The local pointer keeps the window service alive meanwhile.
task::Task<void> ChainPromotionService::ShowWindow(std::weak_ptr<bool> alive, ChainPromotionService* self, std::string source) {
    std::shared_ptr<Core::IWindowService> windows;
    {
        auto token = alive.lock();
        if (!token || !*token || !self->_d.windows) co_return;
        windows = self->_d.windows;
    }
    // Awaited from before the open, so a window closed at once is still seen.
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<ChainPromotionWindowData>());
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(ChainPromotionWindowData{}, std::move(source)));
    co_await std::move(closed);
    auto token = alive.lock();
    // Cards may have been taken while the window was open, so the dot is worked out again.
    if (token && *token) self->CheckRedDot();
}

// --- purchases ---

bool ChainPromotionService::IsRunningChainSku(const std::string& sku) const {
    // Looks at the chain in hand and not at isChainRunning, so a chain past its finish date still
    // answers for its cards until another takes its place.
    return ChainPromotionBalance::FindCard(_promotionData.chain, sku) != nullptr;
}

// Pays a purchase that arrives outside the usual flow and returns true when it was granted. If the
// sku belongs to the current card, the card is taken as usual; otherwise its rewards are granted
// directly and the sku is remembered for the chain to pass over.
bool ChainPromotionService::GrantLateDelivery(const std::string& sku) {
    // Before the record is loaded, anything noted here would be overwritten by LoadSave.
    if (!_loaded) return false;
    FillMigratedPaidCards();
    const ChainPromotionCardBalanceData* current = _promotionData.hasChain() ? _promotionData.currentCard() : nullptr;
    if (current && current->Sells(sku)) {
        // A migrated card that could not be filled has nothing to pay, so the delivery is refused
        // rather than the card used up for no reward.
        if (current->rewards.empty()) return false;
        if (!GrantCurrentCard(true)) return false;
        PayCompletedMissions();
        CheckRedDot();
        return true;
    }
    const ChainPromotionCardBalanceData* card = ChainPromotionBalance::FindCard(_promotionData.chain, sku);
    // The chain in hand comes first because its pots may have been replaced; the balance serves
    // skus that this chain doesn't hold.
    if (!card) card = ChainPromotionBalance::FindCard(_balance->data(), sku);
    if (!card || card->rewards.empty() || !_d.rewards) return false;
    const std::vector<Rewards::RewardData> rewards = card->GetRewards();
    const std::string skuBase = card->skuBase;
    // The record is changed after this succeeds, so a refused grant leaves no sku behind that
    // would make the chain skip an unpaid card.
    if (!Shop::RealMoneyBundle::Grant(*_d.rewards, skuBase, rewards, true, _d.broker)) return false;
    for (const auto& reward : rewards) _save.isCauldronPurchased = _save.isCauldronPurchased || reward.type() == kPotType;
    // Not the current card of a running chain: the chain that comes to it
    // must not sell it again.
    _save.deliveredSkus.push_back(skuBase);
    platform::Log::Info("[ChainPromotion] {} delivered late outside its chain; the chain passes over its card", skuBase);
    if (SettleDeliveredCards()) PayCompletedMissions();
    CheckRedDot();
    return true;
}

// Loops because the points of one card can complete more than one mission.
void ChainPromotionService::PayCompletedMissions() {
    std::optional<ChainPromotionMissionBalanceData> completed;
    int completedId = 0;
    while (_promotionData.TryCompleteMission(completed, completedId)) GrantMission(*completed, true);
}

// Adds the points of the skipped cards but no rewards, since those were granted on delivery. With
// the chain on free card 2 and the sku of card 4 noted, it stops at card 2 and acts when card 4
// comes up. Each round uses up one noted sku, so the loop ends even on a row that wraps, and a sku
// noted twice passes its card twice.
bool ChainPromotionService::SettleDeliveredCards() {
    bool settled = false;
    while (_promotionData.hasChain()) {
        const ChainPromotionCardBalanceData* card = _promotionData.currentCard();
        if (!card || card->isFree()) break;
        const auto delivered = std::find_if(_save.deliveredSkus.begin(), _save.deliveredSkus.end(),
                                            [card](const std::string& sku) { return card->Sells(sku); });
        if (delivered == _save.deliveredSkus.end()) break;
        // Logged before the erase, which invalidates the iterator.
        platform::Log::Info("[ChainPromotion] card {} ({}) was paid and delivered already; the chain moves past it",
                            _promotionData.currentCardIndex(), *delivered);
        _save.deliveredSkus.erase(delivered);
        _promotionData.AdvanceCard();
        _promotionData.currentMissionPoints += card->progressPoints;
        settled = true;
    }
    return settled;
}

// --- record ---

std::optional<ChainPromotionSaveData> ChainPromotionService::GetSave() {
    _save.chain = _promotionData.chain;
    _save.currentMissionId = _promotionData.currentMissionId;
    _save.currentMissionPoints = _promotionData.currentMissionPoints;
    _save.currentOfferId = _promotionData.currentCardId;
    _save.missions.reset();
    _save.offers.reset();
    return _save;
}

// Restores state without starting anything; the chain is resumed later by the load handler or the
// calendar.
void ChainPromotionService::LoadSave(const ChainPromotionSaveData& save, int) {
    _save = save;
    // A record with a chain in it implies that the intro is behind the player, so the flag is
    // raised even where the record lacks it.
    if (_save.isChainPromotionInited) _save.isIntroStarted = true;
    // The legacy lists are used when no chain was read, and must be migrated before they are
    // cleared below.
    if (!_save.chain) _save.chain = MigrateLegacyChain(_save.missions, _save.offers);
    _save.missions.reset();
    _save.offers.reset();
    _promotionData = ChainPromotionData{_save.chain, _save.currentMissionId, _save.currentMissionPoints, _save.currentOfferId};
    _loaded = true;
    DefineContainers();
}

void ChainPromotionService::LoadDefaults() {
    _save = {};
    _promotionData = {};
    // A new player's empty state counts as loaded too, otherwise GrantLateDelivery would go on
    // refusing until a chain starts.
    _loaded = true;
}

} // namespace Orchardy::Scripts::Promotions
