#pragma once
#include "events/season_pass/SeasonPassTasks.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene

namespace Orchardy::Scripts::Events::SeasonPass {

class ISeasonPassSpecialEvent;
class SeasonPassBonusTaskPreviewView;
class SeasonPassTaskView;

// The task list of the season pass screen, top down: the day's open tasks
// (the bonus task among them once it is unlocked), the locked bonus task's
// preview, and the repeatable task. It follows the service's reports: rows
// are updated in place while the list keeps its shape and built anew when a
// task leaves or arrives.
//
// Template settings: "tasksContainer" (path of the rows' parent; empty: this
// node), "taskViewTemplate", "bonusPreviewTemplate" (template keys; no
// preview without the second).
class SeasonPassTasksPanelView final : public Core::InnerView<> {
public:
    explicit SeasonPassTasksPanelView(platform::scene::ComponentSettings& settings);

    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service, std::shared_ptr<platform::scene::TemplateRegistry> templates);
    using InnerView::Setup;
    void Setup() override;
    void Refresh();

    const std::vector<platform::scene::Ref<SeasonPassTaskView>>& taskViews() const { return _taskViews; }
    SeasonPassBonusTaskPreviewView* bonusPreview() const { return _bonusPreview.get(); }
    // How often the rows were built: a refresh that only updates them in place leaves it.
    int builds() const { return _builds; }

protected:
    void Awake() override;

private:
    std::vector<SeasonPassTaskState> CollectTasks();
    bool hasRepeatableRow();
    bool RowsMatch(const std::vector<SeasonPassTaskState>& tasks);
    void BuildRows(const std::vector<SeasonPassTaskState>& tasks);
    void BuildBonusPreview();

    std::string _tasksContainerPath, _taskViewTemplate, _bonusPreviewTemplate;
    platform::scene::Ref<platform::scene::Node> _tasksContainer;
    std::vector<platform::scene::Ref<SeasonPassTaskView>> _taskViews;
    platform::scene::Ref<SeasonPassBonusTaskPreviewView> _bonusPreview;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    int _builds = 0;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
