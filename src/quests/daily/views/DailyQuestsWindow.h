/*
 * Declares a closable window that works on a list of days it does not own. Setup takes the window
 * data, and _days with _currentDayIndex selects the running day that the private handlers use.
 * Collaborators are held as shared pointers, while scene nodes are plain pointers or Refs that the
 * accessors hand out without ownership.
 */
#pragma once
#include "quests/daily/DailyQuestsWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
// These types appear below only by reference, by pointer or as template arguments, so the header
// does without their full definitions.
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::skeleton {
class ISkeletonAnimation;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IGrantRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Quests {

class DailyQuestsDayView;
class DailyQuestsEnergyFlight;
class DailyQuestTaskView;
class DailyQuestsInfoPopup;
class IDailyQuestsService;

// The strip of seven day tiles, the running day's six task rows, the time
// left until the day's end and the character that sits on the running day.
// Claims write into the service's saved days and are reported.
//
// Template settings: "closeButton", "interactableContent" and the window's animations, "infoPopup",
// "infoButton", "daysContent" (the strip), "dayViews" and "taskViews" (lists of paths), "piff",
// "piffSkeleton", "dayCompleteTooltip", "timerValue".
class DailyQuestsWindow final : public Core::WindowWithCloseButton<DailyQuestsWindowData> {
public:
    explicit DailyQuestsWindow(platform::scene::ComponentSettings& settings);
    ~DailyQuestsWindow() override;

    using Core::WindowWithCloseButton<DailyQuestsWindowData>::Construct;
    // The using-declaration above keeps the base's other Construct overloads visible; this
    // override alone would hide them.
    void Construct(di::Resolver& resolver) override;

    void Setup(const DailyQuestsWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    // Returns the window's own vector by reference, so the result must not be kept longer than the
    // window.
    const std::vector<platform::scene::Ref<DailyQuestsDayView>>& dayViews() const { return _dayViews; }
    const std::vector<platform::scene::Ref<DailyQuestTaskView>>& taskViews() const { return _taskViews; }
    DailyQuestsInfoPopup* infoPopup() const { return _dailyQuestsInfoPopup.get(); }
    platform::ui::Button* infoButton() const { return _infoButton.get(); }
    platform::ui::Text* timerValue() const { return _timerValue.get(); }
    platform::ui::Button* closeButtonForTests() const { return closeButton(); }
    bool isTooltipShown() const;
    // The character's clip on track 0, empty without one.
    std::string piffAnimation() const;
    // Null until _energyFlight has been assigned.
    const DailyQuestsEnergyFlight* energyFlight() const { return _energyFlight.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTaskClaimed(int taskIndex);
    void OnDayClaimed();
    void OnGo();
    void ShowTaskRows();
    void ShowDayCompleteTooltip();
    void HideDayCompleteTooltip();
    void PlayPiff(const char* once, const char* loop);
    int CollectedTasks() const;
    // Const, yet the day it returns is writable: _days points to mutable data, so a const window
    // does not make its days const.
    DailyQuestsDayData* CurrentDay() const;

    std::string _infoPopupPath, _infoButtonPath, _daysContentPath, _piffPath, _piffSkeletonPath, _tooltipPath, _timerPath;
    std::vector<std::string> _dayViewPaths, _taskViewPaths;
    platform::scene::Ref<DailyQuestsInfoPopup> _dailyQuestsInfoPopup;
    platform::scene::Ref<platform::ui::Button> _infoButton;
    platform::scene::Node* _daysContentRT = nullptr;
    std::vector<platform::scene::Ref<DailyQuestsDayView>> _dayViews;
    std::vector<platform::scene::Ref<DailyQuestTaskView>> _taskViews;
    platform::scene::Node* _piffGO = nullptr;
    platform::skeleton::ISkeletonAnimation* _piffSkeletonAnimation = nullptr;
    platform::scene::Node* _dayCompleteTooltipRT = nullptr;
    platform::scene::Ref<platform::ui::Text> _timerValue;
    // Held as a member, like the row tweens, so the handle outlasts the method that starts the
    // tween.
    platform::tween::Tween _dayCompleteTooltipTween;
    std::vector<platform::tween::Tween> _rowTweens;
    std::shared_ptr<IDailyQuestsService> _dailyQuestsService;
    std::shared_ptr<Core::Scenes::ISceneService> _sceneService;
    std::shared_ptr<Rewards::ICurrencyService> _currency;
    std::shared_ptr<Rewards::IGrantRewardService> _grants;
    std::shared_ptr<MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<DailyQuestsEnergyFlight> _energyFlight;
    std::shared_ptr<rx::MessageBroker> _broker;
    rx::Disposable _timerSub;
    // Zero-based position in *_days. The initial 0 names a day only once _days points to a list
    // that is not empty.
    int _currentDayIndex = 0;
    // Null until assigned. Writes through it change the owner's list, which therefore has to
    // outlive their use. If that list reallocates, this pointer stays valid but pointers to single
    // days do not.
    std::vector<DailyQuestsDayData>* _days = nullptr;
    // A copy of this pointer keeps the flag readable after the window is gone, so late work can
    // test it before touching members.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

bool RegisterDailyQuestsComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Quests
