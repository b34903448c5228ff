#pragma once
#include "quests/weekly_goals/WeeklyGoalsTaskToast.h"

#include "ui/toasts/ToastView.h"

#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}

namespace Orchardy::Scripts::Quests {

// A task just finished: its bar fills from where the last finished task of
// the kind left it, then turns into the claim label, and the toast leaves.
//
// Template settings: "icon", "description", "progressBar", "tokensText",
// "claimLabel" (node paths) and those of ToastMotion.
class WeeklyGoalsTaskToastView final : public Core::ToastView<WeeklyGoalsTaskToast> {
public:
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kFillSeconds = 0.8f;
    static constexpr float kStaySeconds = 1.3f;

    explicit WeeklyGoalsTaskToastView(platform::scene::ComponentSettings& settings);

    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::ui::Text* description() const { return _description.get(); }
    platform::scene::Node* claimLabel() const { return _claimLabel; }

protected:
    void SetupToast(const std::shared_ptr<WeeklyGoalsTaskToast>& toast) override;
    void Awake() override;

private:
    static task::Task<void> Play(platform::scene::Ref<WeeklyGoalsTaskToastView> self, std::shared_ptr<WeeklyGoalsTaskToast> toast);

    std::string _iconPath, _descriptionPath, _progressBarPath, _tokensTextPath, _claimLabelPath;
    platform::scene::Ref<platform::ui::Image> _icon;
    platform::scene::Ref<platform::ui::Text> _description, _tokensText;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Node* _claimLabel = nullptr;
};

} // namespace Orchardy::Scripts::Quests
