/*
 * Drives the story through its days and chores: it keeps the current position, builds what the
 * current chore asks for, and moves on when a chore is completed. Load and LoadCompletedChores put
 * saved state in place, then Resolve ties it to the day configuration, which must happen before
 * chores can be shown or completed. CompleteChore switches the state at once and leaves rewards,
 * the day window and story chapters to a task that ends by signalling onChoreCompleted. Price,
 * requirement and position are changed in that order, because the requirement reads the price and
 * subscribers of the position may read both.
 */
#include "progress/days/DayProgress.h"

#include "progress/days/ChoresWindowData.h"
#include "progress/days/ComingSoonWindowData.h"
#include "progress/days/DayCompletedWindowData.h"
#include "progress/days/DayMissionCompletedAnalyticMessage.h"
#include "progress/days/DayMissionStartedAnalyticMessage.h"
#include "progress/days/IntroComicsWindowData.h"

#include "flow/events/IGameEventsOrchestrator.h"
#include "flow/events/WindowEventActivator.h"
#include "merge_screen/tools/IFlaskTool.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/IGrantRewardService.h"
#include "story/service/IStoryService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletedTasks.h"

#include <limits>
#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Progress {

using Analytics::AnalyticMessages::Global::DayMissionCompletedAnalyticMessage;
using Analytics::AnalyticMessages::Global::DayMissionStartedAnalyticMessage;
using Core::DebugExtension;
using Rewards::ERewardType;

namespace {

// The kinds the older grant flow knows how to pay; anything else in a
// chore's list is left out rather than handed to it.
bool IsGrantedOnCompletion(ERewardType type) {
    // The range test leans on the order of the enumerators: a kind numbered from CoinCurrency
    // through Cleanup is paid, so a new one placed between them is paid too. General is accepted
    // by itself, whatever its number.
    const auto value = static_cast<int>(type);
    return type == ERewardType::General ||
           (value >= static_cast<int>(ERewardType::CoinCurrency) && value <= static_cast<int>(ERewardType::Cleanup));
}

} // namespace

// _broker is chosen from _services, which works because _services is declared first in the class
// and so is initialised first. The empty requirement lets dayChoreRequirementData return an object
// before Resolve; with no pass function set, its tryPass answers false.
DayProgress::DayProgress(Services services)
    : _services(std::move(services)),
      _broker(_services.broker ? _services.broker : &rx::MessageBroker::Default()),
      _progressData(std::make_shared<PlayerProgressStateData>(INIT_DAY_ID, INIT_DAY, 0)),
      _currentChoreRequirement(std::make_shared<ChoreRequirementData>()) {
    if (!_services.windows) throw std::invalid_argument("DayProgress needs the window service");
}

DayProgress::~DayProgress() {
    _lifetime.Cancel();
    _currentChoreRequirementDisposable.Dispose();
}

// Swaps in a new state object instead of updating the old one, so a reference or subscription
// taken through progressData() before this call doesn't follow the new position. The current day
// stays null until Resolve, and the price override has to be in place by then because the coin
// requirement reads it.
void DayProgress::Load(std::string dayId, int32_t day, int32_t choreIndex, int32_t priceOverride, float priceMultiplier) {
    _currentChorePriceOverride = priceOverride;
    _currentChorePriceMultiplier = priceMultiplier;
    _progressData = std::make_shared<PlayerProgressStateData>(std::move(dayId), day, choreIndex);
    _currentDay = nullptr;
}

// Keeps the given order and drops repeats, since each id is checked against the list built so far:
// day_1_0, day_1_0, day_1_1 becomes day_1_0, day_1_1.
void DayProgress::LoadCompletedChores(const std::vector<std::string>& fullIds) {
    _completedChores.clear();
    for (const auto& id : fullIds)
        if (!IsChoreCompleted(id)) _completedChores.push_back(id);
}

// Call it after Load and LoadCompletedChores, as the repair of a bad index consults the completed
// list. The object must already be owned by a shared_ptr, or the requirement's callbacks get an
// empty weak pointer and do nothing.
void DayProgress::Resolve(const std::map<std::string, DayProgressData>& days) {
    _days = &days;
    auto it = days.find(_progressData->currentDayId());
    if (it == days.end()) {
        platform::Log::Error("[Progress] the saved day '{}' is not in the day configuration", _progressData->currentDayId());
        _currentDay = nullptr;
        return;
    }
    _currentDay = &it->second;
    if (_currentDay->chores.empty()) {
        platform::Log::Error("[Progress] day '{}' has no chores", _currentDay->id);
        return;
    }
    if (!CurrentChore()) {
        // A damaged save left the index outside the day: no chore could ever be
        // paid. It goes on at the day's first chore not yet done (or its last).
        const int32_t saved = _progressData->currentChoreIndex();
        const auto count = static_cast<int32_t>(_currentDay->chores.size());
        // With four chores, 0 and 1 done and a saved index of 9, the loop stops at 2. With all
        // four done nothing replaces the starting value, 3.
        int32_t repaired = count - 1;
        for (int32_t i = 0; i < count; ++i)
            if (!IsChoreCompleted(FullChoreId(_currentDay->id, i))) {
                repaired = i;
                break;
            }
        platform::Log::Error("[Progress] saved chore {} is outside the {} chores of day '{}'; it goes on at chore {}",
                             saved, count, _currentDay->id, repaired);
        _progressData->choreIndexRx.SetValue(repaired);
    }
    // Not null here: the day has at least one chore, and the index was either valid or has just
    // been repaired.
    CreateChoreRequirement(*CurrentChore());
}

// Null means no resolved day or an index outside it. The pointer leads into the day configuration,
// not to a copy.
const ChoreData* DayProgress::CurrentChore() const {
    if (!_currentDay) return nullptr;
    const int32_t index = _progressData->currentChoreIndex();
    if (index < 0 || index >= static_cast<int32_t>(_currentDay->chores.size())) return nullptr;
    return &_currentDay->chores[static_cast<size_t>(index)];
}

// Chore 0 of day_1 becomes day_1_0. Completed chores are stored and compared in this form, so
// changing it would stop earlier entries from matching.
std::string DayProgress::FullChoreId(const std::string& dayId, int32_t choreIndex) {
    return dayId + "_" + std::to_string(choreIndex);
}

// The override counts for coin chores only. For a flask chore the price is the stage to reach, so
// it is returned as configured.
int32_t DayProgress::currentChorePrice() const {
    const ChoreData* chore = CurrentChore();
    if (!chore) return 0;
    if (chore->type == EChoreType::CollectCoins && _currentChorePriceOverride > 0) return _currentChorePriceOverride;
    return chore->price;
}

bool DayProgress::IsChoreCompleted(const std::string& fullKey) const {
    return std::find(_completedChores.begin(), _completedChores.end(), fullKey) != _completedChores.end();
}

void DayProgress::RegisterChorePrice(std::function<int32_t(int32_t)> chorePrice, std::function<float()> chorePriceMultiplier) {
    _chorePrice = std::move(chorePrice);
    _chorePriceMultiplier = std::move(chorePriceMultiplier);
}

// ---- requirement and price ----

void DayProgress::IssueChorePrice(const ChoreData& chore) {
    // An override of 0 stands for the configured price. If a coin chore costs 200 and the price
    // function returns 260, the override is 260 and the multiplier function is asked; if it
    // returns 200, the override is 0 and the multiplier 1. Readers accept overrides from 1 up, so
    // a result of zero or less also falls back to 200.
    int32_t price = chore.price;
    if (chore.type == EChoreType::CollectCoins && _chorePrice) price = _chorePrice(chore.price);
    _currentChorePriceOverride = price != chore.price ? price : 0;
    _currentChorePriceMultiplier = (_currentChorePriceOverride >= 1 && _chorePriceMultiplier) ? _chorePriceMultiplier() : 1.0f;
}

void DayProgress::CreateChoreRequirement(const ChoreData& chore) {
    // The old subscription writes through a raw pointer into the old requirement, so it must end
    // before that requirement can be released. A window still holding the old one keeps a valid
    // object that no longer updates.
    _currentChoreRequirementDisposable.Dispose();
    auto requirement = std::make_shared<ChoreRequirementData>();
    switch (chore.type) {
    case EChoreType::FeedFlask: CreateFlaskRequirement(chore, *requirement); break;
    case EChoreType::CollectCoins: CreateCoinsRequirement(chore, *requirement); break;
    default: throw std::logic_error("DayProgress: chore type " + std::to_string(static_cast<int>(chore.type)) + " is not implemented");
    }
    _currentChoreRequirement = std::move(requirement);
}

// The goal is a flask stage, taken from the chore's price field. Without a flask, pass stays unset
// and tryPass answers false.
void DayProgress::CreateFlaskRequirement(const ChoreData& chore, ChoreRequirementData& requirement) {
    requirement.goalValue = chore.price;
    auto flask = _services.flask;
    if (!flask) {
        platform::Log::Warning("[Progress] no flask on this build: the chore '{}' cannot be met", chore.title);
        _isChoreFulfilledRx.SetValue(false);
        return;
    }
    // Passing costs nothing and doesn't look at the stage; the stage is reported through
    // isChoreFulfilledRx, which the caller has to consult.
    requirement.pass = [] { return true; };
    const int32_t goal = chore.price;
    std::weak_ptr<DayProgress> weak = weak_from_this();
    auto* progress = &requirement.progress;
    // The callback holds this object weakly, so the subscription stored here doesn't keep its own
    // owner alive, while the flask is held strongly because breaksCount is read later. The raw
    // progress pointer stays valid because the requirement is replaced only after this
    // subscription is disposed. With a goal of 3, an unbroken flask at stage 2 gives false and at
    // stage 3 true.
    _currentChoreRequirementDisposable = flask->stageRx().AsObservable().Subscribe([weak, flask, goal, progress](const uint8_t& stage) {
        auto self = weak.lock();
        if (!self) return;
        // A flask that has ever broken counts as filled for every flask chore.
        self->_isChoreFulfilledRx.SetValue(stage >= goal || flask->breaksCount() > 0);
        progress->SetValue(stage);
    });
}

void DayProgress::CreateCoinsRequirement(const ChoreData& chore, ChoreRequirementData& requirement) {
    // One price serves the goal shown, the fulfilled test and the payment, so they can't disagree
    // even if a price function is registered later.
    const int32_t price = _currentChorePriceOverride >= 1 ? _currentChorePriceOverride : chore.price;
    requirement.goalValue = price;
    auto currency = _services.currency;
    if (!currency) {
        platform::Log::Warning("[Progress] no coin storage on this build: the chore '{}' cannot be paid", chore.title);
        _isChoreFulfilledRx.SetValue(false);
        return;
    }
    // This is the payment itself, not a test: ask once, and call CompleteChore when it returns
    // true.
    requirement.pass = [currency, price] { return currency->coinStorage().TrySpend(price, CHORE_COMPLETION_SOURCE); };
    std::weak_ptr<DayProgress> weak = weak_from_this();
    auto* progress = &requirement.progress;
    // The flag follows the promised amount while pass tries to spend from the storage, so a true
    // flag doesn't replace the result of tryPass.
    _currentChoreRequirementDisposable =
        currency->coinStorage().promisedAmountRx().AsObservable().Subscribe([weak, price, progress](const int32_t& amount) {
            auto self = weak.lock();
            if (!self) return;
            self->_isChoreFulfilledRx.SetValue(amount >= price);
            progress->SetValue(amount);
        });
}

// ---- switching ----

EChoreSwitchResult DayProgress::SwitchChoreOrDay() {
    const int32_t index = _progressData->currentChoreIndex();
    // The index counts from 0: in a day of three chores, index 2 gives 3 == 3 and the day
    // switches.
    const bool isLastChore = static_cast<int32_t>(_currentDay->chores.size()) == index + 1;
    const auto result = isLastChore ? EChoreSwitchResult::DaySwitch : EChoreSwitchResult::ChoreSwitch;
    if (isLastChore)
        SwitchDay();
    else
        SwitchChore();
    // Comes after the switch because it reads the day, index and multiplier from the state the
    // switch has updated.
    _broker->Publish(DayMissionStartedAnalyticMessage{_progressData->currentDay(), _progressData->currentChoreIndex(),
                                                      _currentChorePriceMultiplier});
    return result;
}

// Needs a following chore in the day, which SwitchChoreOrDay has checked. The price is issued
// before the requirement that reads it, and the index is set last so that its subscribers find
// both already in place.
void DayProgress::SwitchChore() {
    const int32_t next = _progressData->currentChoreIndex() + 1;
    const ChoreData& chore = _currentDay->chores[static_cast<size_t>(next)];
    IssueChorePrice(chore);
    CreateChoreRequirement(chore);
    _progressData->choreIndexRx.SetValue(next);
}

// Both early returns come before the first change, so the day, price, requirement and index then
// stay as they were.
void DayProgress::SwitchDay() {
    const std::string nextDayId = _currentDay->nextDayId;
    if (nextDayId.empty()) {
        platform::Log::Warning("[Progress] day '{}' names no next day: the story stays at its last chore", _currentDay->id);
        return;
    }
    auto it = _days->find(nextDayId);
    // An empty day is refused here because front() below needs at least one chore.
    if (it == _days->end() || it->second.chores.empty()) {
        platform::Log::Error("[Progress] the next day '{}' of '{}' is missing or has no chores", nextDayId, _currentDay->id);
        return;
    }
    _currentDay = &it->second;
    IssueChorePrice(_currentDay->chores.front());
    CreateChoreRequirement(_currentDay->chores.front());
    // Subscribers of the day number may still read the old day id here.
    // A damaged save may hold the largest day number there is; the count stays there.
    const int32_t day = _progressData->currentDay();
    if (day == std::numeric_limits<int32_t>::max())
        platform::Log::Error("[Progress] the day number {} cannot go further; it stays", day);
    // Adding one to the largest int32_t would be signed overflow, which is undefined, so the limit
    // is tested before the sum.
    _progressData->dayRx.SetValue(day == std::numeric_limits<int32_t>::max() ? day : day + 1);
    _progressData->dayIdRx.SetValue(nextDayId);
    _progressData->choreIndexRx.SetValue(0);
}

// ---- entry points ----

void DayProgress::ShowDayProgress() {
    if (!_currentDay) {
        platform::Log::Error("[Progress] no current day to show: '{}'", _progressData->currentDayId());
        return;
    }
    if (_currentDay->isLastStoryDay()) {
        DebugExtension::ForgetWithReport(_services.windows->OpenFor(ComingSoonWindowData{}, "unknown"));
        return;
    }
    // The day and index are copied as they stand at opening, but the requirement is shared, so the
    // window sees its progress change while that chore remains current.
    ChoresWindowData data;
    data.dayProgressData = *_currentDay;
    data.currentChoreIndex = _progressData->currentChoreIndex();
    data.choreRequirementData = _currentChoreRequirement;
    DebugExtension::ForgetWithReport(_services.windows->OpenFor(std::move(data), "unknown"));
}

task::Task<void> DayProgress::ShowIntro() {
    // Asked before the open so that a window closing at once is still seen.
    auto closed = _services.windows->WaitUntilWindowClose(Core::WindowKey<IntroComicsWindowData>(), _lifetime.Token());
    // The returned task covers the opening only; the close is followed separately and reported
    // through onIntroCompleted.
    DebugExtension::ForgetWithReport(EmitIntroWhenClosed(weak_from_this(), std::move(closed)));
    return _services.windows->OpenFor(IntroComicsWindowData{}, "unknown");
}

// Static, with its arguments by value, so the waiting coroutine uses no this pointer. The weak
// pointer is locked only after the wait, which lets the object be destroyed while the window is
// open.
task::Task<void> DayProgress::EmitIntroWhenClosed(std::weak_ptr<DayProgress> self, task::Task<void> closed) {
    co_await closed;
    if (auto alive = self.lock()) alive->_onIntroCompleted.OnNext(rx::Unit{});
}

// Not a coroutine: the position has moved by the time the call returns, even if the task isn't
// awaited. A missing or already completed chore is logged and changes nothing.
task::Task<void> DayProgress::CompleteChore() {
    const ChoreData* current = CurrentChore();
    if (!current) {
        platform::Log::Error("[Progress] no current chore to complete: day '{}' chore {}", _progressData->currentDayId(),
                   _progressData->currentChoreIndex());
        return task::CompletedTask();
    }
    // The id, the chore copy and the day number are all taken before the switch, which moves what
    // they are read from. Finishing index 2 of a three-chore day_1 as day 1 gives day_1_2 and a
    // completed day of 1, though the state may then stand at day 2.
    const std::string fullId = FullChoreId(_currentDay->id, _progressData->currentChoreIndex());
    if (IsChoreCompleted(fullId)) {
        platform::Log::Error("Attempt co complete a completed Chore. {}", fullId);
        return task::CompletedTask();
    }
    ChoreData chore = *current;
    _broker->Publish(DayMissionCompletedAnalyticMessage{_progressData->currentDay(), _progressData->currentChoreIndex(),
                                                        _currentChorePriceMultiplier});
    const int32_t completedDay = _progressData->currentDay();
    const auto result = SwitchChoreOrDay();
    // Must come before RunCompletion, which takes the id from the end of this list.
    _completedChores.push_back(fullId);
    return RunCompletion(shared_from_this(), std::move(chore), result, completedDay);
}

// Holds the object strongly, so a completion under way can still signal at its end. The chore is
// held by value for the same span.
task::Task<void> DayProgress::RunCompletion(std::shared_ptr<DayProgress> self, ChoreData chore, EChoreSwitchResult result,
                                            int32_t completedDay) {
    // Copied, because other completions may add to the list while this one waits.
    const std::string fullId = self->_completedChores.back();
    // Grant, day window and chapters are all requested before the first wait, with the day window
    // queued ahead of the chapters. The chapters aren't awaited, so onChoreCompleted doesn't
    // depend on them.
    auto granted = self->GrantChoreRewards(chore);
    auto dayCompleted = result == EChoreSwitchResult::DaySwitch ? self->PresentDayCompleted(completedDay) : task::CompletedTask();
    self->EnqueueChapters(chore);
    // Each wait is guarded by itself, so a failed grant neither skips the wait for the day window
    // nor holds back onChoreCompleted.
    co_await AwaitReporting(std::move(granted));
    co_await AwaitReporting(std::move(dayCompleted));
    self->_onChoreCompleted.OnNext(fullId);
}

task::Task<void> DayProgress::AwaitReporting(task::Task<void> task) {
    try {
        co_await task;
    } catch (...) {
        // The chore is done whatever its presentation did; report and go on.
        DebugExtension::ReportException(std::current_exception());
    }
}

task::Task<void> DayProgress::GrantChoreRewards(const ChoreData& chore) {
    std::vector<Rewards::PendingRewardData> rewards;
    for (const auto& reward : chore.rewards)
        if (IsGrantedOnCompletion(reward.type)) rewards.push_back(reward);
    // A chore with nothing payable finishes at once, without needing the grant service.
    if (rewards.empty()) return task::CompletedTask();
    if (!_services.grants) {
        platform::Log::Warning("[Progress] no reward grants on this build: the rewards of '{}' are not paid", chore.title);
        return task::CompletedTask();
    }
    return _services.grants->GrantRewards(rewards, false, std::nullopt, true);
}

// The finished day is passed in because the current day number has already moved on. With no
// orchestrator or no request returned, there is nothing to wait for.
task::Task<void> DayProgress::PresentDayCompleted(int32_t completedDay) {
    if (!_services.events) return task::CompletedTask();
    DayCompletedWindowData data;
    data.dayNumber = completedDay;
    auto activator = Flow::Events::WindowEventActivator::For(_services.windows, std::move(data), "unknown");
    auto request = _services.events->EnqueueEvent(Flow::Events::EGameEventType::DaySwitch, std::move(activator), -1);
    return request ? request->task() : task::CompletedTask();
}

void DayProgress::EnqueueChapters(const ChoreData& chore) {
    if (chore.triggerEvents.empty()) return;
    if (!_services.story) {
        platform::Log::Warning("[Progress] no story on this build: the chapters of '{}' are not started", chore.title);
        return;
    }
    // Chapters are queued in list order, and a failure in one is reported without stopping the
    // rest.
    for (const auto& chapter : chore.triggerEvents) DebugExtension::ForgetWithReport(_services.story->EnqueueChapter(chapter, -1));
}

} // namespace Orchardy::Scripts::Progress
