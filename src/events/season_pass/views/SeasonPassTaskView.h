#pragma once
#include "events/season_pass/SeasonPassTasks.h"
#include "events/season_pass/views/SeasonPassTaskStyle.h"

#include "ui/views/InnerView.h"
#include "core/time/TimeSpan.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

#include <memory>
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
class TimerView;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Events::SeasonPass {

class ISeasonPassSpecialEvent;

// One task of the season pass's list: what it asks for in its type's look,
// its bar, the points it pays now, a jiggling tag on the day's bonus task, the
// Deluxe tag while the points are multiplied and the time to the daily reset.
// Switched to its completed look it lists a finished task at its own points.
// A row is updated in place while its task stays the same, so its jiggle and
// timer run on.
//
// Template settings: "icon", "background", "timerBackground" (Images; the last
// two may be absent), "description", "pointsText" (Texts), "progressBar" (a
// ProgressBar), "bonusMissionTag", "multiplierTag", "timerRoot" (nodes), "timer"
// (a TimerView) as paths; "earnCoins", "completeOrders", "makeMerges" (styles);
// "bonusTagJiggleAngle" (8), "bonusTagJiggleDuration" (0.6), "bonusTagJiggleRest" (3).
class SeasonPassTaskView final : public Core::InnerView<SeasonPassTaskState> {
public:
    explicit SeasonPassTaskView(platform::scene::ComponentSettings& settings);

    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service);
    // Before Setup: a full bar, the task's own points, no tags beyond the bonus one, no timer.
    void SetCompletedState() { _isCompletedState = true; }

    using InnerView::Setup;
    void Setup(const SeasonPassTaskState& state) override;
    void UpdateState(const SeasonPassTaskState& state);

    ESeasonPassTaskType taskType() const { return _task.config.type; }
    int goal() const { return _task.config.goal; }
    bool isBonus() const { return _task.config.isBonus; }
    const SeasonPassTaskState& task() const { return _task; }
    bool isCompletedState() const { return _isCompletedState; }

    platform::ui::Text* description() const { return _description.get(); }
    platform::ui::Text* pointsText() const { return _pointsText.get(); }
    platform::ui::Image* icon() const { return _icon.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::scene::Node* bonusMissionTag() const { return _bonusMissionTag.get(); }
    platform::scene::Node* multiplierTag() const { return _multiplierTag.get(); }
    platform::scene::Node* timerRoot() const { return _timerRoot.get(); }
    Core::TimerView* timer() const { return _timer.get(); }
    const platform::tween::Sequence& bonusTagJiggle() const { return _jiggle; }

    static std::string TimerToString(Core::TimeSpan time);

protected:
    void Awake() override;

private:
    void ApplyStyle(ESeasonPassTaskType type, int goal);
    const SeasonPassTaskStyle* ResolveStyle(ESeasonPassTaskType type) const;
    void SetupTimer();
    void PlayBonusTagJiggle(bool isBonus);

    std::string _iconPath, _backgroundPath, _timerBackgroundPath, _descriptionPath, _pointsTextPath, _progressBarPath,
        _bonusMissionTagPath, _multiplierTagPath, _timerRootPath, _timerPath;
    SeasonPassTaskStyle _earnCoins, _completeOrders, _makeMerges;
    float _bonusTagJiggleAngle, _bonusTagJiggleDuration, _bonusTagJiggleRest;
    platform::scene::Ref<platform::ui::Image> _icon, _background, _timerBackground;
    platform::scene::Ref<platform::ui::Text> _description, _pointsText;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<platform::scene::Node> _bonusMissionTag, _multiplierTag, _timerRoot;
    platform::scene::Ref<Core::TimerView> _timer;
    platform::tween::Sequence _jiggle;
    SeasonPassTaskState _task;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    bool _isCompletedState = false;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
