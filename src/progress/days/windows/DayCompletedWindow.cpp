/*
 * Runs the end-of-day screen from its entrance to its closing. Setup resets the state, OnSetupDone
 * hides the skip button and launches Entrance, and Entrance brings in the night, grows the button
 * and then waits for a tap or for the time to run out. Both ways out lead to Close, where
 * _isClosing lets just the first one through. The coroutines check destroyed() after their waits,
 * because the window can go away during any of them.
 */
#include "progress/days/windows/DayCompletedWindow.h"

#include "progress/days/windows/DayCompletedAnimators.h"

#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/task/Waits.h"

namespace Orchardy::Scripts::Progress {

using platform::tween::Ease;

namespace {

// Started one after another without waiting, so they sound together over the entrance.
constexpr const char* kEntranceClips[] = {"WindClip", "WhooshClip", "MagicBellsClip", "MagicDustClip"};

} // namespace

DayCompletedWindow::DayCompletedWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _dayTitlePath(settings.GetString("dayTitle", "")),
      _skipButtonPath(settings.GetString("skipButton", "")),
      _animatorPath(settings.GetString("animator", "")) {}

DayCompletedWindow::~DayCompletedWindow() = default;

void DayCompletedWindow::Awake() {
    Window::Awake();
    _dayTitle = platform::scene::FindComponentAt<platform::ui::Text>(node(), _dayTitlePath);
    _skipButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _skipButtonPath);
    _animator = platform::scene::FindComponentAt<DayCompletedWindowAnimator>(node(), _animatorPath);
}

void DayCompletedWindow::OnDestroy() {
    _animationCts.reset();
    Window::OnDestroy();
}

// There is no source before Setup, nor after Close or OnDestroy has dropped it; callers then get
// the None token.
task::CancellationToken DayCompletedWindow::AnimationToken() const {
    return _animationCts ? _animationCts->Token() : task::CancellationToken::None();
}

void DayCompletedWindow::Setup(const DayCompletedWindowData& data) {
    Window::Setup(data);
    // A fresh source and cleared flags let a window that has already closed once run its entrance
    // and its Close again.
    _animationCts = std::make_unique<task::CancellationTokenSource>();
    _isSkipReady = false;
    _isClosing = false;
    if (auto* title = _dayTitle.get()) title->setText(Title(data.dayNumber));
}

task::Task<void> DayCompletedWindow::OnSetupDone() {
    // Shrunk before the base class is awaited, so the button is not seen at full size before
    // Entrance grows it.
    if (auto* skip = _skipButton.get()) skip->node().setLocalScale(platform::Vector3::Zero());
    co_await Window::OnSetupDone();
    if (destroyed()) co_return;
    // Not awaited: setup counts as done while night is still falling.
    Core::DebugExtension::ForgetWithReport(Entrance());
}

task::Task<void> DayCompletedWindow::Entrance() {
    for (const char* clip : kEntranceClips) PlaySound(clip);
    const task::CancellationToken ct = AnimationToken();
    if (DayCompletedWindowAnimator* animator = _animator.get()) {
        co_await animator->TransitToNight(ct);
        if (destroyed()) co_return;
        co_await animator->Idle(ct);
    }
    platform::ui::Button* skip = _skipButton.get();
    if (destroyed() || !skip) co_return;
    // OutBack carries the scale a little past 1 before it settles there, within the 0.3 seconds.
    auto grow = platform::tween::DOScale(&skip->node(), 1.0f, 0.3f).SetEase(Ease::OutBack).SetLink(&node());
    co_await platform::tween::AsTask(grow, lifetimeToken());
    // Fetched anew, since the pointer taken before the wait may no longer be valid.
    skip = _skipButton.get();
    if (destroyed() || !skip) co_return;
    _isSkipReady = true;
    Core::ReactiveEx::OnClickOnceRx(skip->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(Close()); })
        .AddTo(collector());
    // The night is a pause between days, not a screen to get out of: it ends by itself.
    co_await task::Delay(_AUTO_CLOSE_MS, lifetimeToken());
    // A tap does not stop this timer. If the player taps after one second, Close sets _isClosing
    // and the timer, waking at four seconds, finds it set and leaves.
    if (destroyed() || _isClosing) co_return;
    co_await Close();
}

std::string DayCompletedWindow::Title(int dayNumber) { return "Day " + std::to_string(dayNumber) + " done!"; }

task::Task<void> DayCompletedWindow::Close() {
    if (_isClosing) co_return;
    // Set before the first wait, so a second call arriving during the transition returns at once.
    _isClosing = true;
    if (DayCompletedWindowAnimator* animator = _animator.get()) co_await animator->TransitToDay(AnimationToken());
    if (destroyed()) co_return;
    // Dropped only after TransitToDay, which runs on this source's token.
    _animationCts.reset();
    co_await CloseWindow();
}

} // namespace Orchardy::Scripts::Progress
