/*
 * Shows the service's pending completed tasks as finished rows, with a confirm button that closes
 * the window. Awake finds the container and button, Construct stores the service and the template
 * registry, and Setup then builds the rows and listens for the click, so Setup has to come last.
 * The code only reads the pending tasks and pays nothing out.
 */
#include "events/season_pass/views/SeasonPassTasksCompletedWindow.h"

#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/views/SeasonPassTaskView.h"

#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Events::SeasonPass {

SeasonPassTasksCompletedWindow::SeasonPassTasksCompletedWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _tasksContainerPath(settings.GetString("tasksContainer", "")),
      _confirmButtonPath(settings.GetString("confirmButton", "")),
      _taskRowTemplate(settings.GetString("taskRowTemplate", "events/season_pass/SeasonPassTaskRow")) {}

void SeasonPassTasksCompletedWindow::Awake() {
    WindowWithCloseButton::Awake();
    // With no path set the container stays null, and BuildRows then adds no rows while the confirm
    // button still works.
    _tasksContainer = _tasksContainerPath.empty() ? nullptr : node().Find(_tasksContainerPath);
    _confirmButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _confirmButtonPath);
}

void SeasonPassTasksCompletedWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>(), resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void SeasonPassTasksCompletedWindow::Construct(std::shared_ptr<ISeasonPassSpecialEvent> service,
                                               std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _service = std::move(service);
    _templates = std::move(templates);
}

void SeasonPassTasksCompletedWindow::Setup(const SeasonPassTasksCompletedWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Dropping the earlier click subscription keeps a repeated Setup from leaving two handlers on
    // the button.
    _subscriptions.Clear();
    BuildRows();
    // The subscription takes one click, so a second tap during closing neither replays the sound
    // nor asks to close again.
    if (_confirmButton)
        Core::ReactiveEx::OnClickOnceRx(_confirmButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(_subscriptions);
}

// Rows are built once: with _rows above zero a later Setup keeps the list as it is, even if the
// pending tasks have changed.
void SeasonPassTasksCompletedWindow::BuildRows() {
    if (!_service || !_tasksContainer || !_templates || _rows > 0) return;
    for (const SeasonPassPendingTask& pending : _service->pendingTasks()) {
        platform::scene::Node* node = _templates->Instantiate(_taskRowTemplate, *_tasksContainer.get());
        auto* row = node ? node->GetComponent<SeasonPassTaskView>() : nullptr;
        // Every row uses the same template, so the first one without the view ends the build.
        if (!row) return;
        // The completed look at the task's own points: the multiplier shows in the payout, not here.
        row->Construct(_service);
        row->SetCompletedState();
        // The goal also serves as the progress, so a task with goal 5 is shown as 5 of 5.
        row->Setup(SeasonPassTaskState{SeasonPassTaskConfig{0, pending.goal, pending.type, pending.basePoints, pending.isBonus},
                                       pending.goal, true});
        ++_rows;
    }
}

} // namespace Orchardy::Scripts::Events::SeasonPass
