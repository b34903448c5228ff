/*
 * Runs a comic window driven by timeline markers and two buttons. Awake finds the components and
 * listens for markers, Setup binds the buttons, and markers, continue and skip all end in
 * StartClosing. _currentPage counts finished pages from 0, and Skip sets it to the full count; it
 * decides whether a continue tap resumes the timeline or closes the window.
 */
#include "story/intro/IntroComicsWindow.h"

#include "core/extensions/utils/ReactiveUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/SkipButton.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/TimelinePlayer.h"

namespace Orchardy::Scripts::Story::Intro {

IntroComicsWindow::IntroComicsWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _timelinePath(settings.GetString("timeline", "")),
      _continuePath(settings.GetString("continueButton", "")),
      _skipPath(settings.GetString("skipButton", "")) {}

IntroComicsWindow::~IntroComicsWindow() = default;

void IntroComicsWindow::Awake() {
    Window::Awake();
    using platform::scene::FindComponentAt;
    // With no path set, the timeline is expected on the window's own node.
    _timeline = _timelinePath.empty() ? node().GetComponent<platform::ui::TimelinePlayer>()
                                      : FindComponentAt<platform::ui::TimelinePlayer>(node(), _timelinePath);
    _continueButton = FindComponentAt<platform::ui::Button>(node(), _continuePath);
    _skipButton = FindComponentAt<Core::SkipButton>(node(), _skipPath);
    if (!_timeline) {
        platform::Log::Error("[IntroComicsWindow] {}: no timeline; only skip and continue close it", node().path());
        return;
    }
    _markerListener = _timeline->onMarker().AddListener([this](const std::string& name) {
        if (name == kPageFinishedMarker) OnPageFinished();
    });
}

void IntroComicsWindow::OnDestroy() {
    // The timeline may already be gone, and -1 means no listener was ever added, as when Awake
    // found no timeline.
    if (platform::ui::TimelinePlayer* timeline = _timeline.get(); timeline && _markerListener >= 0)
        timeline->onMarker().RemoveListener(_markerListener);
    Window::OnDestroy();
}

void IntroComicsWindow::Setup(const Orchardy::Scripts::Progress::IntroComicsWindowData& data) {
    Window::Setup(data);
    if (_continueButton)
        Core::Utils::ReactiveUtils::BindClick(*_continueButton, [this] { PlayComics(); }).AddTo(collector());
    else platform::Log::Error("[IntroComicsWindow] {}: no continue button", node().path());
    if (_skipButton) {
        _skipButton->Show();
        _skipButton->Setup([this] { Skip(); });
    }
}

void IntroComicsWindow::OnPageFinished() {
    // The first two markers find 0 and 1, pause the timeline and raise the count to 2. A marker
    // after that closes the window.
    if (_currentPage > 1) {
        StartClosing();
        return;
    }
    if (_timeline && _timeline->playing()) _timeline->Pause();
    ++_currentPage;
}

// A tap while a page still plays only turns the page's sound.
void IntroComicsWindow::PlayComics() {
    PlaySound("PageTurnClip");
    // At 1 a tap resumes the timeline for the second page; at 2 both pages are done and the tap
    // closes.
    if (_currentPage == _PAGE_COUNT) {
        StartClosing();
        return;
    }
    if (_timeline && !_timeline->playing()) _timeline->Play();
}

void IntroComicsWindow::Skip() {
    PlaySound("PageTurnClip");
    // Sends a later continue tap down the closing branch, so it cannot start the timeline again.
    _currentPage = _PAGE_COUNT;
    StartClosing();
}

// Skip and the last page's end can both ask within one frame; the window
// closes once.
void IntroComicsWindow::StartClosing() {
    if (_isClosing) return;
    _isClosing = true;
    if (_timeline) _timeline->Pause();
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

} // namespace Orchardy::Scripts::Story::Intro
