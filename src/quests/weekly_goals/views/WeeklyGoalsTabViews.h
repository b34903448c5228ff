#pragma once
#include "quests/weekly_goals/views/WeeklyGoalsViewData.h"

#include "ui/tabs/TabButtonViewBase.h"
#include "ui/tabs/TabPageViewBase.h"

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <string>
#include <vector>

namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::Quests {

class WeeklyGoalsTaskView;

// A day's tab: its name, a lock until the day is open, a red dot while a
// task waits to be claimed and a check mark once all five are claimed.
//
// Template settings: "button", "label", "wrapper", "lock", "checkMark", "redDot"
// (node paths), "defaultColor", "activeColor".
class WeeklyGoalsTabButtonView final : public Core::TabButtonViewBase<WeeklyGoalsTabButtonViewData> {
public:
    static constexpr float _activatedOffsetY = -20;
    static constexpr int _defaultFontSize = 28;
    static constexpr int _activeFontSize = 32;

    explicit WeeklyGoalsTabButtonView(platform::scene::ComponentSettings& settings);

    void Setup(const WeeklyGoalsTabButtonViewData& data) override;
    void UpdateMarks();
    void HideLock();

    platform::scene::Node* lock() const { return _lock; }
    platform::scene::Node* checkMark() const { return _checkMark; }
    platform::scene::Node* redDot() const { return _redDot; }

protected:
    void Awake() override;
    void OnStateChange(bool isActive) override;

private:
    std::string _labelPath, _wrapperPath, _lockPath, _checkMarkPath, _redDotPath;
    platform::Color _defaultColor, _activeColor;
    platform::scene::Ref<platform::ui::Text> _label;
    platform::scene::Node *_wrapper = nullptr, *_lock = nullptr, *_checkMark = nullptr, *_redDot = nullptr;
    WeeklyGoalsTabButtonViewData _data;
};

// A day's page of five task views; claimed tasks sink to the bottom.
//
// Template setting: "tasks" (array of node paths).
class WeeklyGoalsTabPageView final : public Core::TabPageViewBase<WeeklyGoalsPageViewData> {
public:
    static constexpr float _delayPerTaskAppear = 0.07f;
    static constexpr float _durationPerTaskAppear = 0.4f;
    static constexpr float _delayPerTaskUnlock = 0.09f;
    static constexpr float _durationPerTaskUnlock = 0.5f;

    explicit WeeklyGoalsTabPageView(platform::scene::ComponentSettings& settings);

    void Setup(const WeeklyGoalsPageViewData& data) override;
    void OnShow() override;
    task::Task<void> PlayUnlock();
    void Refresh();

    const std::vector<platform::scene::Ref<WeeklyGoalsTaskView>>& taskViews() const { return _taskViews; }

protected:
    void Awake() override;

private:
    std::vector<std::string> _taskPaths;
    std::vector<platform::scene::Ref<WeeklyGoalsTaskView>> _taskViews;
};

} // namespace Orchardy::Scripts::Quests
