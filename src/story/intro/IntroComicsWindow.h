#pragma once
#include "progress/days/IntroComicsWindowData.h"
#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class TimelinePlayer;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class SkipButton;
}

namespace Orchardy::Scripts::Story::Intro {

// The two-page comic at the start of the story. The timeline stops at each
// page's end until the player taps continue; the second continue, or skip,
// closes the window.
// Template settings: "timeline" (the TimelinePlayer; its "PageFinished"
// markers end the pages), "continueButton" (Button), "skipButton" (SkipButton).
class IntroComicsWindow final : public Core::Window<Orchardy::Scripts::Progress::IntroComicsWindowData> {
public:
    static constexpr int _PAGE_COUNT = 2;
    static constexpr const char* kPageFinishedMarker = "PageFinished";

    explicit IntroComicsWindow(platform::scene::ComponentSettings& settings);
    ~IntroComicsWindow() override;

    void Setup(const Orchardy::Scripts::Progress::IntroComicsWindowData& data) override;

    void OnPageFinished();
    void PlayComics();
    void Skip();

    int currentPage() const { return _currentPage; }
    bool isClosing() const { return _isClosing; }
    platform::ui::TimelinePlayer* timeline() const { return _timeline.get(); }
    platform::ui::Button* continueButton() const { return _continueButton; }
    Core::SkipButton* skipButton() const { return _skipButton; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StartClosing();

    std::string _timelinePath, _continuePath, _skipPath;
    // The timeline's node may go before the window's own component does.
    platform::scene::Ref<platform::ui::TimelinePlayer> _timeline;
    platform::ui::Button* _continueButton = nullptr;
    Core::SkipButton* _skipButton = nullptr;
    int _currentPage = 0;
    bool _isClosing = false;
    int _markerListener = -1;
};

} // namespace Orchardy::Scripts::Story::Intro
