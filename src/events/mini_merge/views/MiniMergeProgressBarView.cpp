/*
 * Shows the progress service's points and level on a bar and a text, opens the rewards window from
 * the level button, and gives collected items a point to fly to. Construct finds the parts and
 * makes the subscriptions, which then drive ShowProgress and the level text until OnDestroy
 * disposes them. A part that was not found is skipped where it would be used.
 */
#include "events/mini_merge/views/MiniMergeProgressBarView.h"

#include "events/mini_merge/views/MiniMergeRewardsWindowData.h"

#include "core/audio/ISoundService.h"
#include "mini_merge/progress/MiniMergeProgressService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/OrthographicCamera.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeProgressBarView::MiniMergeProgressBarView(platform::scene::ComponentSettings& settings)
    : _progressBarPath(settings.GetString("progressBar", "")),
      _levelTextPath(settings.GetString("levelText", "")),
      _levelButtonPath(settings.GetString("levelButton", "")),
      _flyTargetPath(settings.GetString("flyTarget", "")) {}

// Index 0 reads as 1; with 5 levels an index of 5 would be 6 and is cut to 5. The inner max keeps
// the upper bound at 1 or more, because std::clamp needs its low bound not above its high one.
int MiniMergeProgressBarView::LevelNumber(int levelIndex, int levelCount) { return std::clamp(levelIndex + 1, 1, std::max(levelCount, 1)); }

void MiniMergeProgressBarView::Construct(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeProgressService> progress,
                                         std::shared_ptr<Core::IWindowService> windows, const platform::render::OrthographicCamera* boardCamera,
                                         std::shared_ptr<Core::Audio::ISoundService> sounds) {
    _progress = std::move(progress);
    _boardCamera = boardCamera;
    _progressBar = platform::scene::FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _levelText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _levelTextPath);
    _levelButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _levelButtonPath);
    _flyTarget = platform::scene::FindComponentAt<platform::ui::RectTransform>(node(), _flyTargetPath);
    if (_levelButton) {
        // The click handler holds the window service weakly, so the subscription does not prolong
        // its life; a click after it has gone still plays the sound.
        std::weak_ptr<Core::IWindowService> weakWindows = windows;
        _levelButton->OnClickAsObservable()
            .ThrottleFirst(CLICK_THROTTLE_SECONDS)
            .Subscribe([weakWindows, sounds](const rx::Unit&) {
                if (sounds) sounds->Play("ClickClip");
                if (auto service = weakWindows.lock())
                    Core::DebugExtension::ForgetWithReport(service->OpenFor(MiniMergeRewardsWindowData{}, OPEN_SOURCE));
            })
            .AddTo(_subscriptions);
    }
    // The button above works without a progress service; the bar and the level text then stay as
    // the template has them.
    if (!_progress) return;
    // CombineLatest fires for a change on either side, so when points and target change one after
    // the other ShowProgress runs twice, the first time with one old value.
    _progress->pointsRx()
        .AsObservable()
        .CombineLatest(_progress->pointsTargetRx().AsObservable(), [](int points, int target) { return std::pair<int, int>{points, target}; })
        .Subscribe([this](const std::pair<int, int>& pair) { ShowProgress(pair.first, pair.second); })
        .AddTo(_subscriptions);
    _progress->levelRx()
        .AsObservable()
        .Subscribe([this](int level) {
            if (_levelText) _levelText->setText(std::to_string(LevelNumber(level, static_cast<int>(_progress->levels().size()))));
        })
        .AddTo(_subscriptions);
}

void MiniMergeProgressBarView::ShowProgress(int points, int target) {
    const bool first = _isFirstEmission;
    // Cleared on the first pair whatever it holds: that one is put on the bar directly, later ones
    // are animated.
    _isFirstEmission = false;
    Core::ProgressBar* bar = _progressBar.get();
    if (!bar) return;
    // A target below 1 means there is no next level to fill towards.
    if (target < 1) {
        bar->SetMaxed("MAX");
        return;
    }
    bar->Setup(points, target);
    if (first) bar->UpdateProgress();
    else Core::DebugExtension::ForgetWithReport(bar->PlayProgress(false, true, 1.0f, destroyCancellationToken()));
}

platform::Vector3 MiniMergeProgressBarView::GetWorldPosition() const {
    if (!_flyTarget) return {};
    // The HUD lays out in screen points: its place on the screen is seen through the board's camera.
    platform::Vector3 corners[4];
    _flyTarget->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 200) and (180,
    // 260) give (140, 230).
    const platform::Vector2 screen{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    if (!_boardCamera) return {screen.x, screen.y, 0};
    const platform::Vector2 world = _boardCamera->ScreenToWorldPoint(screen);
    return {world.x, world.y, 0};
}

void MiniMergeProgressBarView::OnDestroy() {
    // The handlers capture this, so they are cut off before the base class finishes the
    // destruction.
    _subscriptions.Dispose();
    Component::OnDestroy();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
