/*
 * Keeps a list of task rows in step with the season pass service. Setup builds the rows once and
 * subscribes to progress and state reports, each of which leads to Refresh. Refresh collects the
 * tasks anew and compares them with the rows on screen: the same shape means an update in place,
 * another shape a full rebuild. The collecting order is also the order on screen, and BuildRows
 * relies on it to place the bonus preview. Construct must run before Setup, which otherwise
 * subscribes to nothing.
 */
#include "events/season_pass/views/SeasonPassTasksPanelView.h"

#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/views/SeasonPassBonusTaskPreviewView.h"
#include "events/season_pass/views/SeasonPassTaskView.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"

namespace Orchardy::Scripts::Events::SeasonPass {

namespace {
// Out of the layout at once; gone at the frame's end.
void Drop(platform::scene::Node& node) {
    node.SetActive(false);
    platform::scene::Object::Destroy(&node);
}
} // namespace

SeasonPassTasksPanelView::SeasonPassTasksPanelView(platform::scene::ComponentSettings& settings)
    : _tasksContainerPath(settings.GetString("tasksContainer", "")),
      _taskViewTemplate(settings.GetString("taskViewTemplate", "events/season_pass/SeasonPassTaskRow")),
      _bonusPreviewTemplate(settings.GetString("bonusPreviewTemplate", "")) {}

void SeasonPassTasksPanelView::Awake() {
    InnerView::Awake();
    // A path that leads nowhere leaves the container null; BuildRows then clears the old rows and
    // adds none.
    _tasksContainer = _tasksContainerPath.empty() ? &node() : node().Find(_tasksContainerPath);
    if (!_tasksContainer) platform::Log::Error("SeasonPass: the tasks panel has no container at {}", _tasksContainerPath);
}

void SeasonPassTasksPanelView::Construct(std::shared_ptr<ISeasonPassSpecialEvent> service,
                                         std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _service = std::move(service);
    _templates = std::move(templates);
}

void SeasonPassTasksPanelView::Setup() {
    InnerView::Setup();
    if (!_service) return;
    // The rows must exist before the subscription below, whose immediate first report would
    // otherwise find a mismatch and build them there.
    BuildRows(CollectTasks());
    // The state gives its value at once, so one refresh follows the build.
    _service->onTaskProgressChangedRx()
        .Merge(_service->stateRx().AsObservable().AsUnitObservable())
        .Subscribe([this](const rx::Unit&) { Refresh(); })
        .AddTo(collector());
}

// A goal of zero or less means there is no repeatable task to show.
bool SeasonPassTasksPanelView::hasRepeatableRow() { return _service && _service->repeatableTask().config.goal > 0; }

std::vector<SeasonPassTaskState> SeasonPassTasksPanelView::CollectTasks() {
    std::vector<SeasonPassTaskState> tasks;
    if (!_service) return tasks;
    for (const SeasonPassTaskState& task : _service->dailyTasks())
        if (!task.isCompleted) tasks.push_back(task);
    // The repeatable task has to stay last, because BuildRows takes the last index as its place.
    if (hasRepeatableRow()) tasks.push_back(_service->repeatableTask());
    return tasks;
}

void SeasonPassTasksPanelView::Refresh() {
    const std::vector<SeasonPassTaskState> tasks = CollectTasks();
    // A rebuild replaces the nodes and so restarts their animations and timers, which is why it is
    // kept for changes of shape.
    if (!RowsMatch(tasks)) {
        BuildRows(tasks);
        return;
    }
    for (size_t i = 0; i < tasks.size(); ++i)
        if (SeasonPassTaskView* row = _taskViews[i].get()) row->UpdateState(tasks[i]);
}

// Compares what a row is, not how far it has come: progress going from 2 to 3 still matches, while
// a goal going from 5 to 10 in the same place does not. The position counts too, so two tasks that
// swap places cause a rebuild.
bool SeasonPassTasksPanelView::RowsMatch(const std::vector<SeasonPassTaskState>& tasks) {
    if (tasks.size() != _taskViews.size()) return false;
    SeasonPassTaskConfig locked;
    // Without a preview template a locked bonus task counts as absent. Otherwise the preview,
    // which can't be built, would be missed on each refresh and force a rebuild every time.
    const bool hasLocked = _bonusPreviewTemplate.empty() ? false : _service->TryGetLockedBonusTask(locked);
    if (hasLocked != (_bonusPreview.get() != nullptr)) return false;
    // The check above makes sure that a preview exists whenever hasLocked is true, so the pointer
    // can be used here.
    if (hasLocked && _bonusPreview->taskType() != locked.type) return false;
    for (size_t i = 0; i < tasks.size(); ++i) {
        const SeasonPassTaskView* row = _taskViews[i].get();
        const SeasonPassTaskConfig& config = tasks[i].config;
        if (!row || row->taskType() != config.type || row->goal() != config.goal || row->isBonus() != config.isBonus) return false;
    }
    return true;
}

void SeasonPassTasksPanelView::BuildRows(const std::vector<SeasonPassTaskState>& tasks) {
    for (const auto& row : _taskViews)
        if (SeasonPassTaskView* view = row.get()) Drop(view->node());
    _taskViews.clear();
    if (SeasonPassBonusTaskPreviewView* preview = _bonusPreview.get()) Drop(preview->node());
    _bonusPreview = nullptr;
    // Counted before the check below, so a build that finds no container or templates raises the
    // number as well.
    ++_builds;
    if (!_tasksContainer || !_templates) return;
    // The preview goes right before the repeatable row. Three daily tasks plus the repeatable one
    // give size 4 and index 3; without the repeatable one the index is 3 of 3, past the loop. The
    // subtraction can't wrap, as CollectTasks has added the repeatable task whenever this
    // condition holds.
    const size_t previewAt = hasRepeatableRow() ? tasks.size() - 1 : tasks.size();
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (i == previewAt) BuildBonusPreview();
        platform::scene::Node* node = _templates->Instantiate(_taskViewTemplate, *_tasksContainer.get());
        auto* row = node ? node->GetComponent<SeasonPassTaskView>() : nullptr;
        if (!row) {
            platform::Log::Error("SeasonPass: the task row template {} has no SeasonPassTaskView", _taskViewTemplate);
            if (node) Drop(*node);
            // The list is now shorter than the tasks, so the next Refresh finds a mismatch and
            // tries the build again.
            return;
        }
        row->Construct(_service);
        row->Setup(tasks[i]);
        _taskViews.emplace_back(row);
    }
    // Covers a preview that ends the list, also when there are no tasks at all and the loop never
    // ran.
    if (previewAt >= tasks.size()) BuildBonusPreview();
}

// Relies on BuildRows having checked the container and the templates; only the preview's own
// conditions are tested here.
void SeasonPassTasksPanelView::BuildBonusPreview() {
    if (_bonusPreviewTemplate.empty() || !_service) return;
    SeasonPassTaskConfig locked;
    if (!_service->TryGetLockedBonusTask(locked)) return;
    platform::scene::Node* node = _templates->Instantiate(_bonusPreviewTemplate, *_tasksContainer.get());
    auto* preview = node ? node->GetComponent<SeasonPassBonusTaskPreviewView>() : nullptr;
    if (!preview) {
        platform::Log::Error("SeasonPass: the bonus preview template {} has no SeasonPassBonusTaskPreviewView", _bonusPreviewTemplate);
        if (node) Drop(*node);
        return;
    }
    _bonusPreview = preview;
    preview->Construct(_service);
    preview->Setup(locked.type);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
