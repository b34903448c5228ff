/*
 * Shows one day of the weekly goals as a tab button and as a page of task views. The button
 * recomputes its lock, red dot and check mark from the service's state whenever day, progress or
 * timer signals arrive. The page pairs its task views with the day's configured tasks by position,
 * hides spare views and moves claimed ones last. The appear and unlock animations run over the
 * views Setup left active, so Setup has to come first.
 */
#include "quests/weekly_goals/views/WeeklyGoalsTabViews.h"

#include "quests/weekly_goals/views/WeeklyGoalsTaskView.h"

#include "core/time/ITimer.h"
#include "data/localization/LocalizationUtils.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/WhenAll.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Quests {

namespace {

// With `all` false, tells whether at least one task is in the wanted state; with `all` true,
// whether every task is. For four claimed tasks and one completed, asking for any Completed gives
// true and for all Claimed gives false. A missing state, a day past the last or a day without
// tasks gives false either way, so an empty day gets no check mark.
bool AnyTask(const WeeklyGoalsTabButtonViewData& data, EWeeklyGoalsTaskState wanted, bool all) {
    const IWeeklyGoalsState* state = data.service ? data.service->state() : nullptr;
    if (!state || data.tabIndex >= state->dayCount()) return false;
    const auto& day = state->day(data.tabIndex);
    if (day.taskCount() == 0) return false;
    for (int32_t t = 0; t < day.taskCount(); ++t) {
        const bool match = day.task(t).state() == wanted;
        if (match && !all) return true;
        if (!match && all) return false;
    }
    // Getting here means no task decided the answer early: every one matched if `all` is set, and
    // none did if it isn't.
    return all;
}

} // namespace

// ---- tab button -------------------------------------------------------------------

WeeklyGoalsTabButtonView::WeeklyGoalsTabButtonView(platform::scene::ComponentSettings& s)
    : TabButtonViewBase(s), _labelPath(s.GetString("label", "")), _wrapperPath(s.GetString("wrapper", "")),
      _lockPath(s.GetString("lock", "")), _checkMarkPath(s.GetString("checkMark", "")), _redDotPath(s.GetString("redDot", "")),
      _defaultColor(s.GetColor("defaultColor", platform::Color(0.36f, 0.25f, 0.16f, 1))),
      _activeColor(s.GetColor("activeColor", platform::Color(1, 1, 1, 1))) {}

void WeeklyGoalsTabButtonView::Awake() {
    TabButtonViewBase::Awake();
    auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _label = platform::scene::FindComponentAt<platform::ui::Text>(node(), _labelPath);
    _wrapper = find(_wrapperPath);
    _lock = find(_lockPath);
    _checkMark = find(_checkMarkPath);
    _redDot = find(_redDotPath);
}

void WeeklyGoalsTabButtonView::Setup(const WeeklyGoalsTabButtonViewData& data) {
    TabButtonViewBase::Setup(data);
    // Kept because UpdateMarks runs again from the subscriptions, long after this call.
    _data = data;
    // Tab indices start at 0 and the keys at 1, so the first tab reads weekly_goals_day_1.
    if (_label)
        _label->setText(Core::LocalizationUtils::GetLocalizedString("weekly_goals_day_" + std::to_string(data.tabIndex + 1)));
    // Both marks are switched off before the service check, so a tab without a service shows
    // neither.
    if (_redDot) _redDot->SetActive(false);
    if (_checkMark) _checkMark->SetActive(false);
    if (!data.service) return;
    data.service->onDayAdvancedRx().Subscribe([this](const rx::Unit&) { UpdateMarks(); }).AddTo(collector());
    data.service->onTaskProgressChangedRx().Subscribe([this](const rx::Unit&) { UpdateMarks(); }).AddTo(collector());
    // Claims change the marks too; the service announces none, so a second's refresh catches them.
    data.service->timer().leftTimeRx().Subscribe([this](Core::TimeSpan) { UpdateMarks(); }).AddTo(collector());
    UpdateMarks();
}

void WeeklyGoalsTabButtonView::UpdateMarks() {
    const IWeeklyGoalsState* state = _data.service ? _data.service->state() : nullptr;
    // With no service, no state or a day out of range the tab counts as closed: the lock is shown
    // and both marks are off.
    const bool open = state && _data.tabIndex < state->dayCount() && state->day(_data.tabIndex).state() == EWeeklyGoalsDayState::Open;
    if (_lock && !open) _lock->SetActive(true);
    if (_lock && open) _lock->SetActive(false);
    if (_redDot) _redDot->SetActive(open && AnyTask(_data, EWeeklyGoalsTaskState::Completed, false));
    if (_checkMark) _checkMark->SetActive(open && AnyTask(_data, EWeeklyGoalsTaskState::Claimed, true));
}

// Changes only the node, not the day's state. The next UpdateMarks shows the lock again if the day
// still isn't open.
void WeeklyGoalsTabButtonView::HideLock() {
    if (_lock) _lock->SetActive(false);
}

void WeeklyGoalsTabButtonView::OnStateChange(bool isActive) {
    // The selected tab can't be clicked again.
    if (platform::ui::Button* b = button()) b->setInteractable(!isActive);
    if (_label) {
        _label->setColor(isActive ? _activeColor : _defaultColor);
        _label->setFontSize(static_cast<float>(isActive ? _activeFontSize : _defaultFontSize));
    }
    // The active tab keeps its x and moves to y -20; an inactive one goes back to 0, 0.
    if (_wrapper)
        if (auto* rect = _wrapper->GetComponent<platform::ui::RectTransform>())
            rect->setAnchoredPosition({isActive ? rect->anchoredPosition().x : 0.f, isActive ? _activatedOffsetY : 0.f});
}

// ---- page --------------------------------------------------------------------------

WeeklyGoalsTabPageView::WeeklyGoalsTabPageView(platform::scene::ComponentSettings& s) {
    // An entry that isn't a string becomes an empty path instead of being dropped, so later views
    // keep their positions in the list.
    if (const nlohmann::json* raw = s.GetRaw("tasks"); raw && raw->is_array())
        for (const auto& entry : *raw) _taskPaths.push_back(entry.is_string() ? entry.get<std::string>() : "");
}

void WeeklyGoalsTabPageView::Awake() {
    TabPageViewBase::Awake();
    _taskViews.clear();
    // Each path adds a Ref, found or not, because Setup matches views to tasks by index.
    for (const auto& path : _taskPaths) _taskViews.emplace_back(platform::scene::FindComponentAt<WeeklyGoalsTaskView>(node(), path));
}

void WeeklyGoalsTabPageView::Setup(const WeeklyGoalsPageViewData& data) {
    TabPageViewBase::Setup(data);
    if (!data.service) return;
    const auto& days = data.service->config().days;
    if (data.tabIndex < 0 || data.tabIndex >= static_cast<int>(days.size())) return;
    const auto& tasks = days[static_cast<size_t>(data.tabIndex)].tasks;
    std::vector<WeeklyGoalsTaskView*> claimed;
    for (size_t i = 0; i < _taskViews.size(); ++i) {
        WeeklyGoalsTaskView* view = _taskViews[i].get();
        if (!view) continue;
        // Views beyond the day's tasks are hidden: with five views and three tasks, the last two
        // go off.
        if (i >= tasks.size()) {
            view->node().SetActive(false);
            continue;
        }
        // Position i picks the view, but the task is addressed by its own configured index.
        view->Setup(WeeklyGoalsTaskViewData{data.service, data.tabIndex, tasks[i].index});
        const auto* task = view->taskData().task();
        if (task && task->state() == EWeeklyGoalsTaskState::Claimed) claimed.push_back(view);
    }
    // Moving each claimed view to the last place in turn keeps their order among themselves. If
    // five views stand in list order and 1 and 3 are claimed, the result is 0, 2, 4, 1, 3.
    for (WeeklyGoalsTaskView* view : claimed)
        view->node().SetSiblingIndex(static_cast<int>(view->node().parent() ? view->node().parent()->childCount() : 1) - 1);
}

void WeeklyGoalsTabPageView::OnShow() {
    // The delay follows the place among siblings, not the list, so the cascade matches the order
    // on screen after claimed views moved. Place 3 starts after 3 * 0.07 = 0.21 seconds.
    for (const auto& ref : _taskViews)
        if (WeeklyGoalsTaskView* view = ref.get(); view && view->node().activeSelf())
            view->PlayAppear(_durationPerTaskAppear, _delayPerTaskAppear * static_cast<float>(view->node().GetSiblingIndex()));
}

// Collects the unlock animations of all active views and waits for them together, so it completes
// when the last one does.
task::Task<void> WeeklyGoalsTabPageView::PlayUnlock() {
    std::vector<task::Task<void>> unlocks;
    for (const auto& ref : _taskViews)
        if (WeeklyGoalsTaskView* view = ref.get(); view && view->node().activeSelf()) unlocks.push_back(view->PlayUnlock(_durationPerTaskUnlock));
    co_await task::WhenAll(std::move(unlocks));
}

// Redraws the views without reordering them; a task claimed since the last Setup moves down at the
// next one.
void WeeklyGoalsTabPageView::Refresh() {
    for (const auto& ref : _taskViews)
        if (WeeklyGoalsTaskView* view = ref.get()) view->Render();
}

} // namespace Orchardy::Scripts::Quests
