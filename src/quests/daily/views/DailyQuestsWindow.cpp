/*
 * Runs the daily quests window over the list of days handed to Setup(): a strip of day tiles, the
 * task rows of the running day, a countdown, a character and a tooltip. Tiles and rows report
 * claims through callbacks, and OnTaskClaimed() and OnDayClaimed() pass these on to the service,
 * the analytics broker and the animations. One energy flight is shared by the tiles and rows. Rows
 * start at scale zero and appear only after OnSetupDone(), either after a short delay or once the
 * how-to is closed. Delayed work checks the shared _alive flag before it touches the window.
 */
#include "quests/daily/views/DailyQuestsWindow.h"

#include "quests/daily/views/DailyQuestTaskView.h"
#include "quests/daily/views/DailyQuestsButton.h"
#include "quests/daily/views/DailyQuestsDayView.h"
#include "quests/daily/views/DailyQuestsEnergyFlight.h"
#include "quests/daily/views/DailyQuestsInfoPopup.h"
#include "quests/daily/IDailyQuestsService.h"

#include "analytics/messages/special_event/DailyQuestsDayClaimAnalyticMessage.h"
#include "analytics/messages/special_event/DailyQuestsTaskClaimAnalyticMessage.h"
#include "core/scenes/ISceneService.h"
#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Quests {

namespace {

std::vector<std::string> PathList(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    // An entry that isn't a string still takes a place in the list as an empty path, so the later
    // entries keep their index.
    if (const nlohmann::json* raw = settings.GetRaw(key); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) paths.push_back(path.is_string() ? path.get<std::string>() : "");
    return paths;
}

platform::scene::Node* FindNode(platform::scene::Node& root, const std::string& path) {
    return path.empty() ? nullptr : root.Find(path);
}

constexpr float kTooltipSeconds = 5.f;
constexpr float kPiffMixSeconds = 0.1f;

} // namespace

DailyQuestsWindow::DailyQuestsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _infoPopupPath(settings.GetString("infoPopup", "")),
      _infoButtonPath(settings.GetString("infoButton", "")),
      _daysContentPath(settings.GetString("daysContent", "")),
      _piffPath(settings.GetString("piff", "")),
      _piffSkeletonPath(settings.GetString("piffSkeleton", "")),
      _tooltipPath(settings.GetString("dayCompleteTooltip", "")),
      _timerPath(settings.GetString("timerValue", "")),
      _dayViewPaths(PathList(settings, "dayViews")),
      _taskViewPaths(PathList(settings, "taskViews")) {}

// Delayed work holds its own share of the flag, so it can read it after the window's memory is
// gone.
DailyQuestsWindow::~DailyQuestsWindow() { *_alive = false; }

void DailyQuestsWindow::Awake() {
    WindowWithCloseButton::Awake();
    platform::scene::Node& root = node();
    _dailyQuestsInfoPopup = platform::scene::FindComponentAt<DailyQuestsInfoPopup>(root, _infoPopupPath);
    _infoButton = platform::scene::FindComponentAt<platform::ui::Button>(root, _infoButtonPath);
    _daysContentRT = FindNode(root, _daysContentPath);
    // A tile or row that isn't found is stored as an empty reference instead of being skipped. The
    // position in the list is the day or task index, which is why the loops below test each entry.
    for (const std::string& path : _dayViewPaths) _dayViews.emplace_back(platform::scene::FindComponentAt<DailyQuestsDayView>(root, path));
    for (const std::string& path : _taskViewPaths)
        _taskViews.emplace_back(platform::scene::FindComponentAt<DailyQuestTaskView>(root, path));
    _piffGO = FindNode(root, _piffPath);
    if (platform::scene::Node* skeleton = FindNode(root, _piffSkeletonPath))
        _piffSkeletonAnimation = skeleton->GetComponent<platform::skeleton::ISkeletonAnimation>();
    _dayCompleteTooltipRT = FindNode(root, _tooltipPath);
    _timerValue = platform::scene::FindComponentAt<platform::ui::Text>(root, _timerPath);
    if (_dailyQuestsInfoPopup) _dailyQuestsInfoPopup->node().SetActive(false);
}

void DailyQuestsWindow::OnDestroy() {
    *_alive = false;
    // The timer subscription and the tweens work on this window's nodes, so they end before the
    // base class tears the view down.
    _timerSub.Dispose();
    _dayCompleteTooltipTween.Kill();
    for (platform::tween::Tween& tween : _rowTweens) tween.Kill();
    // The icons go with the window; the counter shows at once what was still in the air.
    for (auto& tile : _dayViews)
        if (tile) tile->energyFlight.reset();
    for (auto& row : _taskViews)
        if (row) row->energyFlight.reset();
    // The flight's destructor runs when the last share goes. The tiles and rows gave theirs up
    // above, and this one must go before the base teardown because the flight works over this
    // window's node.
    _energyFlight.reset();
    WindowWithCloseButton::OnDestroy();
}

void DailyQuestsWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    _dailyQuestsService = resolver.Resolve<IDailyQuestsService>();
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: scenes (no scene manager); progress and its grants (they need the tables and the window inputs);
    // the field's content (no content system).
    _sceneService = resolver.TryResolve<Core::Scenes::ISceneService>();
    _currency = resolver.Resolve<Rewards::ICurrencyService>();
    _grants = resolver.TryResolve<Rewards::IGrantRewardService>();
    _mergeFieldConfig = resolver.TryResolve<MergeField::MergeFieldConfig>();
}

// Returns null when there is no list or the index is out of range, so callers must test it. The
// pointer leads into the list itself, and changes made through it are changes to that list's day.
DailyQuestsDayData* DailyQuestsWindow::CurrentDay() const {
    if (!_days || _currentDayIndex < 0 || _currentDayIndex >= static_cast<int>(_days->size())) return nullptr;
    return &(*_days)[static_cast<size_t>(_currentDayIndex)];
}

int DailyQuestsWindow::CollectedTasks() const {
    const DailyQuestsDayData* day = CurrentDay();
    if (!day) return 0;
    int collected = 0;
    // Counted afresh from the saved flags each time, so there is no separate counter to keep in
    // step.
    for (const DailyQuestTaskData& task : day->tasks) collected += task.isCollected ? 1 : 0;
    return collected;
}

void DailyQuestsWindow::Setup(const DailyQuestsWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _currentDayIndex = data.currentDayIndex;
    _days = data.daysCollection;
    DailyQuestsDayData* today = CurrentDay();
    // On this early return nothing below is bound: no claim callbacks, no timer and no energy
    // flight.
    if (!_dailyQuestsService || !today) {
        platform::Log::Error("[DailyQuestsWindow] no running day to show");
        return;
    }
    // Rows stay invisible until ShowTaskRows() scales them up.
    for (auto& row : _taskViews)
        if (row) row->node().setLocalScale(platform::Vector3::Zero());
    // Kept across repeated calls, so a second Setup() doesn't cut off icons that are still flying.
    if (!_energyFlight) _energyFlight = std::make_shared<DailyQuestsEnergyFlight>(node(), _currency, _grants, _mergeFieldConfig);
    if (_infoButton)
        _infoButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                // The follow-up is empty here: the rows were already brought in when the window
                // opened, so closing the popup has nothing left to start.
                if (_dailyQuestsInfoPopup) _dailyQuestsInfoPopup->Setup(std::function<void()>{});
            })
            .AddTo(collector());

    for (size_t i = 0; i < _dayViews.size(); ++i) {
        DailyQuestsDayView* tile = _dayViews[i].get();
        if (!tile || i >= _days->size()) continue;
        tile->dayIndex = static_cast<int>(i);
        tile->energyFlight = _energyFlight;
        // The tile gets the address of the day in the list, not a copy, so a claim in the tile is
        // seen by CurrentDay(). The list must not be moved or resized while the window is up.
        tile->Setup(&(*_days)[i], _currentDayIndex);
        tile->onCollectButtonClicked = [this] { OnDayClaimed(); };
    }
    // Must come after the tiles' own Setup(), which shows the running day's bar but doesn't fill
    // it. If every task is already collected, this call shows the claim button instead.
    if (static_cast<size_t>(_currentDayIndex) < _dayViews.size() && _dayViews[static_cast<size_t>(_currentDayIndex)])
        _dayViews[static_cast<size_t>(_currentDayIndex)]->UpdateDayProgress(CollectedTasks(), static_cast<int>(today->tasks.size()));

    for (size_t i = 0; i < _taskViews.size(); ++i) {
        DailyQuestTaskView* row = _taskViews[i].get();
        if (!row) continue;
        // Spare rows are switched off: with 5 rows and 3 tasks, rows 3 and 4 are hidden and
        // skipped.
        row->node().SetActive(i < today->tasks.size());
        if (i >= today->tasks.size()) continue;
        row->taskIndex = static_cast<int>(i);
        row->energyFlight = _energyFlight;
        row->Setup(&today->tasks[i]);
        row->onCollectButtonClicked = [this](int index) { OnTaskClaimed(index); };
        row->onGoButtonClicked = [this] { OnGo(); };
    }

    // This subscription is held apart from the collector so that a repeated Setup() can replace it
    // and not leave two writing the same text.
    _timerSub.Dispose();
    if (Core::TimerV2* timer = _dailyQuestsService->timer(); timer && _timerValue)
        _timerSub = timer->leftTimeRx().Subscribe([this](const Core::TimeSpan& left) {
            _timerValue->setText(Core::TimeConverter::ToCountdown(left));
        });

    // The character sits on the running day, and the strip starts there.
    DailyQuestsDayView* todayTile =
        static_cast<size_t>(_currentDayIndex) < _dayViews.size() ? _dayViews[static_cast<size_t>(_currentDayIndex)].get() : nullptr;
    if (_piffGO && todayTile && todayTile->piffHolder()) {
        _piffGO->SetParent(todayTile->piffHolder(), false);
        if (auto* rect = _piffGO->GetComponent<platform::ui::RectTransform>()) rect->setAnchoredPosition({0, 0});
    }
    if (_daysContentRT && !_dayViews.empty() && _dayViews[0]) {
        auto* strip = _daysContentRT->GetComponent<platform::ui::RectTransform>();
        auto* tile0 = _dayViews[0]->node().GetComponent<platform::ui::RectTransform>();
        if (strip && tile0) {
            const platform::Vector2 at = strip->anchoredPosition();
            // Shifts the strip left by one tile width per past day and keeps its height: with
            // tiles 200 wide and index 3, x becomes -600.
            strip->setAnchoredPosition({-tile0->rect().width * static_cast<float>(_currentDayIndex), at.y});
        }
    }
    if (_dayCompleteTooltipRT) _dayCompleteTooltipRT->setLocalScale(platform::Vector3::Zero());
    // A day finished earlier but not yet claimed gets the same prompt as one finished while the
    // window is open.
    if (today->isCompleted && !today->isCollected) {
        ShowDayCompleteTooltip();
        PlayPiff("act_in", "act");
    }
}

task::Task<void> DailyQuestsWindow::OnSetupDone() {
    Core::DebugExtension::ForgetWithReport(WindowWithCloseButton::OnSetupDone());
    if (!_dailyQuestsService) co_return;
    if (!_dailyQuestsService->isHowToShown()) {
        // Marked as shown before the popup starts, so closing the window halfway through doesn't
        // bring the how-to back next time.
        _dailyQuestsService->setHowToShown(true);
        if (_dailyQuestsInfoPopup) {
            std::weak_ptr<bool> alive = _alive;
            // The popup keeps this callback, so it holds only a weak share of the flag and checks
            // both that the flag exists and that it is still true.
            _dailyQuestsInfoPopup->Setup(std::function<void()>([this, alive] {
                if (auto a = alive.lock(); a && *a) ShowTaskRows();
            }));
            co_return;
        }
    }
    // The copy lives in the coroutine's frame. After the wait it can be read without going through
    // this, which may be gone by then.
    std::shared_ptr<bool> alive = _alive;
    co_await task::Delay(250);
    if (*alive) ShowTaskRows();
}

void DailyQuestsWindow::ShowTaskRows() {
    for (size_t i = 0; i < _taskViews.size(); ++i) {
        if (!_taskViews[i]) continue;
        platform::scene::Node* row = &_taskViews[i]->node();
        // Each row starts 0.08 seconds after the one before. Row 2 waits 0.16 seconds, grows to
        // 1.05 until 0.40 and settles at 1 by 0.55.
        const float delay = static_cast<float>(i) * 0.08f;
        _rowTweens.push_back(platform::tween::DOScale(row, 1.05f, 0.24f).SetEase(platform::tween::Ease::OutQuad).SetDelay(delay));
        // The second tween is delayed by the length of the first, so the two never scale the same
        // row at once.
        _rowTweens.push_back(
            platform::tween::DOScale(row, 1.f, 0.15f).SetEase(platform::tween::Ease::OutQuad).SetDelay(delay + 0.24f));
    }
}

// The count comes from the saved flags, so the claimed task must already be marked collected when
// this is called.
void DailyQuestsWindow::OnTaskClaimed(int taskIndex) {
    DailyQuestsDayData* today = CurrentDay();
    if (!today) return;
    const int collected = CollectedTasks();
    const bool all = collected == static_cast<int>(today->tasks.size());
    _broker->Publish(
        Analytics::AnalyticMessages::SpecialEvent::DailyQuestsTaskClaimAnalyticMessage{_currentDayIndex, taskIndex});
    // With the last task collected this already swaps the bar for the claim button, ahead of the
    // service call below.
    if (static_cast<size_t>(_currentDayIndex) < _dayViews.size() && _dayViews[static_cast<size_t>(_currentDayIndex)])
        _dayViews[static_cast<size_t>(_currentDayIndex)]->UpdateDayProgress(collected, static_cast<int>(today->tasks.size()));
    if (all) {
        _dailyQuestsService->CompleteCurrentDay();
        ShowDayCompleteTooltip();
        PlayPiff("act_in", "act");
    }
    // Comes after CompleteCurrentDay(), so the check sees the day's new state.
    _dailyQuestsService->CheckRedDot();
}

// Called from the tile's Claim() after the day has been marked collected, so the red dot is judged
// on the new state.
void DailyQuestsWindow::OnDayClaimed() {
    _dailyQuestsService->CheckRedDot();
    HideDayCompleteTooltip();
    PlayPiff("act_out", "idle_1");
    _broker->Publish(
        Analytics::AnalyticMessages::SpecialEvent::DailyQuestsDayClaimAnalyticMessage{_currentDayIndex});
}

void DailyQuestsWindow::OnGo() {
    auto scenes = _sceneService;
    // The lambda captures nothing, because a coroutine reads captures through the lambda object,
    // which is gone once OnGo() returns. Parameters are copied into the coroutine's frame, so the
    // scene service stays available after the window has closed.
    auto go = [](DailyQuestsWindow* self, std::shared_ptr<Core::Scenes::ISceneService> scenes) -> task::Task<void> {
        co_await self->CloseWindow();
        // Awaited after the closing, so the scene load starts only when CloseWindow() has
        // finished.
        if (scenes) co_await scenes->Load(Core::Scenes::SceneName::MergeScreenScene, true, false);
    };
    Core::DebugExtension::ForgetWithReport(go(this, scenes));
}

// Visibility is read from the scale, as the node is never switched off here. The 0.01 limit counts
// a nearly shrunk tooltip as hidden.
bool DailyQuestsWindow::isTooltipShown() const {
    return _dayCompleteTooltipRT && _dayCompleteTooltipRT->localScale().x >= 0.01f;
}

void DailyQuestsWindow::ShowDayCompleteTooltip() {
    if (!_dayCompleteTooltipRT) return;
    // Stops a hide that is still running, which would otherwise pull the scale the other way.
    _dayCompleteTooltipTween.Kill();
    _dayCompleteTooltipTween = platform::tween::DOScale(_dayCompleteTooltipRT, 1.f, 0.25f).SetEase(platform::tween::Ease::OutBack);
    // Like in OnGo(), the window and the flag are parameters and not captures. The wait is 5000
    // milliseconds of real time, and the flag is tested before the window is used.
    Core::DebugExtension::ForgetWithReport([](DailyQuestsWindow* self, std::shared_ptr<bool> alive) -> task::Task<void> {
        co_await task::Delay(static_cast<int>(kTooltipSeconds * 1000), task::CancellationToken::None(), task::DelayType::Realtime);
        if (*alive) self->HideDayCompleteTooltip();
    }(this, _alive));
}

void DailyQuestsWindow::HideDayCompleteTooltip() {
    // A claim may have hidden the tooltip before its five seconds are up; the delayed call then
    // finds it shrunk and does nothing.
    if (!_dayCompleteTooltipRT || _dayCompleteTooltipRT->localScale().x < 0.01f) return;
    _dayCompleteTooltipTween.Kill();
    _dayCompleteTooltipTween = platform::tween::DOScale(_dayCompleteTooltipRT, 0.f, 0.125f).SetEase(platform::tween::Ease::InBack);
}

// Plays one clip once and queues a looping one behind it on the same track. Claiming the last task
// uses "act_in" and then loops "act"; claiming the day uses "act_out" and then loops "idle_1".
void DailyQuestsWindow::PlayPiff(const char* once, const char* loop) {
    if (!_piffSkeletonAnimation) return;
    platform::skeleton::AnimationState* state = _piffSkeletonAnimation->player().state();
    if (!state) return;
    // A short cross-fade: the clip may cut into the other one mid-hop.
    if (platform::skeleton::TrackEntry* entry = state->SetAnimation(0, once, false)) entry->mixDuration = kPiffMixSeconds;
    state->AddAnimation(0, loop, true, 0);
}

// Gives the name of the clip now on track 0, or an empty string when there is no skeleton, state
// or entry.
std::string DailyQuestsWindow::piffAnimation() const {
    platform::skeleton::AnimationState* state = _piffSkeletonAnimation ? _piffSkeletonAnimation->player().state() : nullptr;
    const platform::skeleton::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
    return entry ? entry->animation().name : std::string();
}

bool RegisterDailyQuestsComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<DailyQuestsWindow>("DailyQuestsWindow");
    // The call stands before && ok on purpose: the other way round, one failure would skip all
    // later registrations.
    ok = registry.Register<DailyQuestsDayView>("DailyQuestsDayView") && ok;
    ok = registry.Register<DailyQuestTaskView>("DailyQuestTaskView") && ok;
    ok = registry.Register<DailyQuestsInfoPopup>("DailyQuestsInfoPopup") && ok;
    ok = registry.Register<DailyQuestsButton>("DailyQuestsButton") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Quests
