/*
 * Shows a toast for a weekly goal task whose progress bar fills to the goal, after which a claim
 * label replaces the description. SetupToast finds the task's configuration through the toast's
 * service, draws the starting state and launches Play. Play runs the timed steps and finally asks
 * the toast service to remove the toast. It holds the view by Ref and checks it after each wait,
 * since the view may be destroyed in between.
 */
#include "quests/weekly_goals/views/WeeklyGoalsTaskToastView.h"

#include "quests/weekly_goals/IWeeklyGoalsService.h"
#include "quests/weekly_goals/views/WeeklyGoalsRenderingConfig.h"

#include "core/reporting/DebugExtension.h"
#include "ui/toasts/IToastService.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Quests {

WeeklyGoalsTaskToastView::WeeklyGoalsTaskToastView(platform::scene::ComponentSettings& s)
    : ToastView(s), _iconPath(s.GetString("icon", "")), _descriptionPath(s.GetString("description", "")),
      _progressBarPath(s.GetString("progressBar", "")), _tokensTextPath(s.GetString("tokensText", "")),
      _claimLabelPath(s.GetString("claimLabel", "")) {}

void WeeklyGoalsTaskToastView::Awake() {
    ToastView::Awake();
    using platform::scene::FindComponentAt;
    _icon = FindComponentAt<platform::ui::Image>(node(), _iconPath);
    _description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _tokensText = FindComponentAt<platform::ui::Text>(node(), _tokensTextPath);
    _claimLabel = _claimLabelPath.empty() ? nullptr : node().Find(_claimLabelPath);
}

void WeeklyGoalsTaskToastView::SetupToast(const std::shared_ptr<WeeklyGoalsTaskToast>& toast) {
    ToastView::SetupToast(toast);
    auto service = toast->service();
    // Stays null when there is no service or when the day or task index is out of range. The icon,
    // texts and bar are then left as they were, but Play still runs, so the toast is removed in
    // the end.
    const WeeklyGoalsTaskConfig* config = nullptr;
    if (service) {
        const auto& days = service->config().days;
        if (toast->dayIndex() >= 0 && toast->dayIndex() < static_cast<int32_t>(days.size())) {
            const auto& tasks = days[static_cast<size_t>(toast->dayIndex())].tasks;
            if (toast->index() >= 0 && toast->index() < static_cast<int32_t>(tasks.size()))
                config = &tasks[static_cast<size_t>(toast->index())];
        }
    }
    if (config) {
        WeeklyGoalsRenderingConfig::SetIcon(_icon.get(), config->type);
        if (_description) {
            // Play hides the description near its end, so a view used for another toast has to
            // turn it on again.
            _description->node().SetActive(true);
            _description->setText(WeeklyGoalsRenderingConfig::Description(config->type, config->goal));
        }
        if (_tokensText) _tokensText->setText(fmt::format("+{}", config->tokens));
        if (Core::ProgressBar* bar = _progressBar.get()) {
            bar->node().SetActive(true);
            // The achieved amount is held between 0 and the goal: with a goal of 5, 7 becomes 5
            // and -1 becomes 0.
            bar->Setup(std::max(0, std::min(toast->lastAchievedGoal(), config->goal)), config->goal);
            // Puts the displayed value at the old progress, the point from which Play fills the
            // bar.
            bar->SetShownValue(static_cast<float>(std::max(0, std::min(toast->lastAchievedGoal(), config->goal))));
        }
    }
    // Hidden until Play has filled the bar.
    if (_claimLabel) _claimLabel->SetActive(false);
    Core::DebugExtension::ForgetWithReport(Play(platform::scene::Ref<WeeklyGoalsTaskToastView>(this), toast));
}

task::Task<void> WeeklyGoalsTaskToastView::Play(platform::scene::Ref<WeeklyGoalsTaskToastView> self,
                                                std::shared_ptr<WeeklyGoalsTaskToast> toast) {
    if (!self) co_return;
    // One token serves every wait, so destroying the view cancels whichever step is running.
    const auto token = self->lifetimeToken();
    try {
        co_await task::Delay(static_cast<int>(kAppearSeconds * 1000), token);
        if (!self) co_return;
        if (Core::ProgressBar* bar = self->_progressBar.get()) {
            // The target becomes the bar's maximum whatever the earlier progress was: a bar at 3
            // of 5 now runs to 5 of 5 over kFillSeconds.
            bar->Setup(bar->maxValue(), bar->maxValue());
            co_await bar->PlayProgress(false, false, kFillSeconds, token);
        }
        if (!self) co_return;
        // The claim label and the description swap here, so they aren't shown together.
        if (self->_claimLabel) self->_claimLabel->SetActive(true);
        if (self->_description) self->_description->node().SetActive(false);
        co_await task::Delay(static_cast<int>(kStaySeconds * 1000), token);
    } catch (const task::OperationCanceledException&) {
        // When cancelled, it leaves without touching the view or removing the toast.
        co_return;
    }
    if (!self) co_return;
    // If the view has been given another toast in the meantime, the models differ and this run
    // removes nothing; the newer toast has its own Play.
    if (self->toastService() && self->model() == std::static_pointer_cast<Core::IToast>(toast)) self->toastService()->Remove(toast);
}

} // namespace Orchardy::Scripts::Quests
