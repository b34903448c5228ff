#pragma once
#include "events/season_pass/SeasonPassWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
}
namespace platform::scene {
class TemplateRegistry;
}

namespace Orchardy::Scripts::Events::SeasonPass {

class ISeasonPassSpecialEvent;

// Lists the tasks completed since the pass was last opened, each at its own
// points, before the main window pays them into the track.
//
// Template settings: "closeButton", "tasksContainer", "confirmButton" (node paths),
// "taskRowTemplate" (template key).
class SeasonPassTasksCompletedWindow final : public Core::WindowWithCloseButton<SeasonPassTasksCompletedWindowData> {
public:
    explicit SeasonPassTasksCompletedWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<SeasonPassTasksCompletedWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service, std::shared_ptr<platform::scene::TemplateRegistry> templates);

    void Setup(const SeasonPassTasksCompletedWindowData& data) override;
    platform::ui::Button* confirmButton() const { return _confirmButton.get(); }
    int rows() const { return _rows; }

protected:
    void Awake() override;

private:
    void BuildRows();

    std::string _tasksContainerPath, _confirmButtonPath, _taskRowTemplate;
    platform::scene::Ref<platform::scene::Node> _tasksContainer;
    platform::scene::Ref<platform::ui::Button> _confirmButton;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    rx::CompositeDisposable _subscriptions;
    int _rows = 0;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
