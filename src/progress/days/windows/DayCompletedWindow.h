#pragma once
#include "progress/days/DayCompletedWindowData.h"

#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Progress {

class DayCompletedWindowAnimator;

// The end of a story day: night falls with the witch's flight, "day" and
// the day's number show, and once the skip button has grown in its first tap
// lets the night clear and the window close. No other way out.
//
// Template settings: "dayTitle", "skipButton", "animator" (node paths).
class DayCompletedWindow : public Core::Window<DayCompletedWindowData> {
public:
    explicit DayCompletedWindow(platform::scene::ComponentSettings& settings);
    ~DayCompletedWindow() override;

    void Setup(const DayCompletedWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    platform::ui::Text* dayTitle() const { return _dayTitle.get(); }
    platform::ui::Button* skipButton() const { return _skipButton.get(); }
    DayCompletedWindowAnimator* animator() const { return _animator.get(); }
    // The skip button listens: the entrance is over.
    bool isSkipReady() const { return _isSkipReady; }
    bool isClosing() const { return _isClosing; }
    // How long the night stays once Skip has come, when the player taps nothing.
    static constexpr int _AUTO_CLOSE_MS = 4000;
    // "Day 1 done!"
    static std::string Title(int dayNumber);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    task::Task<void> Entrance();
    task::Task<void> Close();
    task::CancellationToken AnimationToken() const;

    std::string _dayTitlePath, _skipButtonPath, _animatorPath;
    platform::scene::Ref<platform::ui::Text> _dayTitle;
    platform::scene::Ref<platform::ui::Button> _skipButton;
    platform::scene::Ref<DayCompletedWindowAnimator> _animator;
    std::unique_ptr<task::CancellationTokenSource> _animationCts;
    bool _isSkipReady = false;
    bool _isClosing = false;
};

} // namespace Orchardy::Scripts::Progress
