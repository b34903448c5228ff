#pragma once
#include "events/season_pass/SeasonPassTasks.h"
#include "events/season_pass/views/SeasonPassTaskStyle.h"

#include "ui/toasts/ToastView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::SeasonPass {

// Announces a task completed in play: what it asked for, its bar filling up to
// the goal, the points it pays, and a shine; it takes itself away when done.
//
// Template settings: those of the toast motion, and "content", "background", "taskIcon", "description",
// "pointsText", "progressFill", "progressText", "shine", "bonusMissionTag",
// "multiplierTag" (node paths); "earnCoins", "completeOrders", "makeMerges" (the task types'
// styles, as the task row's); "progressDuration" (0.4), "shineDuration" (0.35),
// "shineMaxAlpha" (0.8), "completionPunchScale" (0.08), "dismissDelay" (0.42).
class SeasonPassTaskToastView final : public Core::ToastView<SeasonPassTaskToast> {
public:
    explicit SeasonPassTaskToastView(platform::scene::ComponentSettings& settings);

    void Display() override;

    platform::ui::Text* pointsText() const { return _pointsText.get(); }
    platform::scene::Node* multiplierTag() const { return _multiplierTag.get(); }
    platform::scene::Node* bonusMissionTag() const { return _bonusMissionTag.get(); }
    platform::ui::Image* progressFill() const { return _progressFill.get(); }
    platform::ui::Image* taskIcon() const { return _taskIcon.get(); }
    platform::ui::Text* description() const { return _description.get(); }
    platform::ui::Image* shine() const { return _shine.get(); }

protected:
    void Awake() override;
    void SetupToast(const std::shared_ptr<SeasonPassTaskToast>& toast) override;

private:
    void SetProgress(float shown);

    std::string _contentPath, _backgroundPath, _taskIconPath, _descriptionPath, _pointsTextPath, _progressFillPath, _progressTextPath, _shinePath,
        _bonusMissionTagPath, _multiplierTagPath;
    SeasonPassTaskStyle _earnCoins, _completeOrders, _makeMerges;
    float _progressDuration, _shineDuration, _shineMaxAlpha, _completionPunchScale, _dismissDelay;
    platform::scene::Ref<platform::scene::Node> _content, _bonusMissionTag, _multiplierTag;
    platform::scene::Ref<platform::ui::Text> _description, _pointsText, _progressText;
    platform::scene::Ref<platform::ui::Image> _background, _taskIcon, _progressFill, _shine;
    float _shownProgress = 0;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
