#pragma once
#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/SeasonPassConfigRepository.h"
#include "events/season_pass/views/ISeasonPassClaimSource.h"

#include "ui/views/InnerView.h"

#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class RectTransform;
class ScrollRect;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace Orchardy::Scripts::UI {
class ICurrencyView;
}

namespace Orchardy::Scripts::Events::SeasonPass {

class SeasonPassEndlessRewardsToastView;
class SeasonPassEndlessView;
class SeasonPassLevelView;
class SeasonPassProgressCurrencyView;
class SeasonPassUnlockVfxView;

// The level track of the season pass window: the rows (last level on top),
// the endless step, and the progress block with the bar of the points inside
// the level band being worked toward. During a payout the track can lag the
// service: it holds a smaller number of points with the rows above it shown
// unrevealed, fills the band as icons land, then rolls the passed levels'
// segments one after another and reveals them together.
//
// Template settings (paths below the component's node): "scrollRect",
// "levelsContainer", "progressRoot", "progressBar", "levelText",
// "progressCounter", "unlockVfx", "endlessToast"; "levelRowTemplate", "endlessRowTemplate" (template keys);
// "scrollOffset", "bandFillDuration" (0.35), "levelRollDuration" (0.4),
// "levelScrollDuration" (0.3), "landingFillDuration" (0.15), "overflowAccel" (0.95).
class SeasonPassTrackPanelView final : public Core::InnerView<> {
public:
    // No level: every row is revealed.
    static constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

    // One passed level of an overflow and how long its segment takes to fill.
    struct OverflowStep {
        int32_t level = 0;
        float duration = 0;
        bool operator==(const OverflowStep&) const = default;
    };

    explicit SeasonPassTrackPanelView(platform::scene::ComponentSettings& settings);
    ~SeasonPassTrackPanelView() override;

    using InnerView::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service, std::shared_ptr<platform::scene::TemplateRegistry> templates);

    using InnerView::Setup;
    void Setup() override;
    void BuildLevels();
    void SetupEndless();

    // Reached levels: thresholds at or below the points, counted until the first above.
    static int CountReached(const std::vector<SeasonPassLevelConfig>& levels, int points);
    // The bar's (value, max) inside the band from the last reached level's threshold to the next one's.
    static std::pair<int, int> EvaluateLevelBand(const std::vector<SeasonPassLevelConfig>& levels, int reachedLevel, int points);
    // The levels an overflow from the level at startIndex to toPoints rolls through, each a little faster.
    static std::vector<OverflowStep> OverflowSteps(const std::vector<SeasonPassLevelConfig>& levels, int startIndex, int toPoints,
                                                   float firstDuration, float accel);

    void UpdateState();
    void UpdateProgress();
    bool SetBarToPoints(int points);
    void ResetToPoints(int points);
    void SetLevelLabel(int reachedLevel);

    void ScrollToPointOfInterest();
    platform::ui::RectTransform* EvaluatePointOfInterest() const;
    float ClampedAnchorY(const platform::ui::RectTransform& target) const;
    platform::tween::Tween CreateScrollTween(const platform::ui::RectTransform& target, float duration);
    task::Task<void> ScrollToEndless();

    void InstallPayoutHold();
    void HoldRevealedLevelsForPayout();
    void ReleaseRevealedLevels();
    void SchedulePremiumUnlock() { _isPremiumUnlockPending = true; }
    void PlayPendingPremiumUnlock();
    void BankRevealedLevel(int32_t level);
    void RevealPendingLevels();

    void BeginPointsGain(int fromPoints);
    void UpdatePointsGain(int target);
    task::Task<void> PlayPointsOverflow(int fromPoints, int toPoints);
    void BeginEndlessGain();
    void UpdateEndlessGain(int landed);
    void PlayEndlessUnlock();
    // The chest's list of the current endless step's rewards.
    void ShowEndlessRewards();

    // A row reached with the window open: its burst, and the aura moves up to it.
    void HandleLevelUnlocked(SeasonPassLevelView& row);
    void PlaceLevelAuraAtLatest();

    rx::Observable<ISeasonPassClaimSource*> onClaim() const { return _onClaim.AsObservable(); }
    // Level 1 first.
    const std::vector<platform::scene::Ref<SeasonPassLevelView>>& levelViews() const { return _levelViews; }
    SeasonPassEndlessView* endlessView() const { return _endlessView.get(); }
    UI::ICurrencyView* seasonProgressTarget() const;
    UI::ICurrencyView* endlessProgressTarget() const;
    SeasonPassProgressCurrencyView* progressCounter() const { return _progressCurrencyView.get(); }
    SeasonPassUnlockVfxView* unlockVfx() const { return _unlockVfx.get(); }
    SeasonPassEndlessRewardsToastView* endlessToast() const { return _endlessToast.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::ui::Text* levelText() const { return _levelText.get(); }
    platform::scene::Node* progressRoot() const { return _progressRoot.get(); }
    platform::ui::ScrollRect* scrollRect() const { return _scroll.get(); }
    const std::optional<int32_t>& heldPoints() const { return _heldPoints; }
    int32_t revealedLevel() const { return _revealedLevel; }
    int32_t pendingRevealLevel() const { return _pendingRevealLevel; }
    bool isPremiumUnlockPending() const { return _isPremiumUnlockPending; }

protected:
    void Awake() override;

private:
    const std::vector<SeasonPassLevelConfig>& levels() const;
    task::Task<void> PlayOverflow(int startIndex, int toPoints);
    task::Task<void> PlayBarOverflow(int toPoints);
    task::Task<void> PlaySegmentOverflow(int startIndex, int toPoints);

    std::string _scrollPath, _levelsContainerPath, _progressRootPath, _progressBarPath, _levelTextPath, _progressCounterPath,
        _unlockVfxPath, _endlessToastPath, _levelRowTemplate, _endlessRowTemplate;
    float _scrollOffset, _bandFillDuration, _levelRollDuration, _levelScrollDuration, _landingFillDuration, _overflowAccel;
    platform::scene::Ref<platform::ui::ScrollRect> _scroll;
    platform::scene::Ref<platform::scene::Node> _levelsContainer, _progressRoot;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<platform::ui::Text> _levelText;
    platform::scene::Ref<SeasonPassProgressCurrencyView> _progressCurrencyView;
    platform::scene::Ref<SeasonPassUnlockVfxView> _unlockVfx;
    platform::scene::Ref<SeasonPassEndlessRewardsToastView> _endlessToast;
    platform::scene::Ref<SeasonPassEndlessView> _endlessView;
    std::vector<platform::scene::Ref<SeasonPassLevelView>> _levelViews;
    rx::Subject<ISeasonPassClaimSource*> _onClaim;
    int32_t _gainBandStart = 0, _gainBandEnd = 0;
    int32_t _revealedLevel = kNone, _pendingRevealLevel = kNone;
    bool _isPremiumUnlockPending = false;
    std::optional<int32_t> _heldPoints;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
