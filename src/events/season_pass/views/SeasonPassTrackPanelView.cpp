/*
 * Draws the season pass track: a scrolling column of level rows with an optional endless step on
 * top, and a bar with the current level. Normally the service's points and state drive everything
 * through UpdateState. While a payout is pending, _heldPoints and _revealedLevel keep the track at
 * its earlier look. A points gain then runs in order: BeginPointsGain fixes the bar's band,
 * UpdatePointsGain fills it as points land, PlayPointsOverflow rolls through further levels, and
 * ReleaseRevealedLevels returns to the service's values. Scrolling, the unlock effects and the
 * endless row hang on the same rows.
 */
#include "events/season_pass/views/SeasonPassTrackPanelView.h"

#include "events/season_pass/views/SeasonPassEndlessRewardsToastView.h"
#include "events/season_pass/views/SeasonPassEndlessView.h"
#include "events/season_pass/views/SeasonPassLevelView.h"
#include "events/season_pass/views/SeasonPassFreeRewardSlotView.h"
#include "events/season_pass/views/SeasonPassPremiumRewardSlotView.h"
#include "events/season_pass/views/SeasonPassProgressCurrencyView.h"
#include "events/season_pass/views/SeasonPassUnlockVfxView.h"

#include "core/extensions/TweenExtensions.h"
#include "ui/layout/ScrollRectExtension.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;
namespace tw = platform::tween;

namespace {

// An empty path stands for a part the template does without, so it gives null and the callers test
// for that.
platform::scene::Node* NodeAt(platform::scene::Node& root, const std::string& path) {
    return path.empty() ? nullptr : root.Find(path);
}

// The index is not checked: callers must keep it between 0 and the number of levels minus one.
int Threshold(const std::vector<SeasonPassLevelConfig>& levels, int index) {
    return levels[static_cast<size_t>(index)].cumulativePoints;
}

// Canceled waits end the animation where it stands; the caller carries on.
task::Task<void> Quietly(task::Task<void> animation) {
    // Only a cancellation is swallowed; any other exception still reaches whoever awaits the task.
    try {
        co_await std::move(animation);
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace

SeasonPassTrackPanelView::SeasonPassTrackPanelView(platform::scene::ComponentSettings& s)
    : _scrollPath(s.GetString("scrollRect", "")), _levelsContainerPath(s.GetString("levelsContainer", "")),
      _progressRootPath(s.GetString("progressRoot", "")), _progressBarPath(s.GetString("progressBar", "")),
      _levelTextPath(s.GetString("levelText", "")), _progressCounterPath(s.GetString("progressCounter", "")),
      _unlockVfxPath(s.GetString("unlockVfx", "")), _endlessToastPath(s.GetString("endlessToast", "")),
      _levelRowTemplate(s.GetString("levelRowTemplate", "events/season_pass/SeasonPassLevelRow")),
      _endlessRowTemplate(s.GetString("endlessRowTemplate", "events/season_pass/SeasonPassEndlessRow")),
      _scrollOffset(s.GetFloat("scrollOffset", 0.0f)), _bandFillDuration(s.GetFloat("bandFillDuration", 0.35f)),
      _levelRollDuration(s.GetFloat("levelRollDuration", 0.4f)), _levelScrollDuration(s.GetFloat("levelScrollDuration", 0.3f)),
      _landingFillDuration(s.GetFloat("landingFillDuration", 0.15f)), _overflowAccel(s.GetFloat("overflowAccel", 0.95f)) {}

SeasonPassTrackPanelView::~SeasonPassTrackPanelView() = default;

void SeasonPassTrackPanelView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>(), resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void SeasonPassTrackPanelView::Construct(std::shared_ptr<ISeasonPassSpecialEvent> service,
                                         std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _service = std::move(service);
    _templates = std::move(templates);
}

// Each lookup may come back null, so the methods below test a part before using it and the panel
// works with a reduced template.
void SeasonPassTrackPanelView::Awake() {
    InnerView::Awake();
    _scroll = FindComponentAt<platform::ui::ScrollRect>(node(), _scrollPath);
    _levelsContainer = NodeAt(node(), _levelsContainerPath);
    _progressRoot = NodeAt(node(), _progressRootPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _levelText = FindComponentAt<platform::ui::Text>(node(), _levelTextPath);
    _progressCurrencyView = FindComponentAt<SeasonPassProgressCurrencyView>(node(), _progressCounterPath);
    _unlockVfx = FindComponentAt<SeasonPassUnlockVfxView>(node(), _unlockVfxPath);
    _endlessToast = FindComponentAt<SeasonPassEndlessRewardsToastView>(node(), _endlessToastPath);
}

const std::vector<SeasonPassLevelConfig>& SeasonPassTrackPanelView::levels() const {
    // The function returns a reference, so the empty list needs static storage to outlive the
    // call.
    static const std::vector<SeasonPassLevelConfig> kNoLevels;
    return _service ? _service->config().levels() : kNoLevels;
}

void SeasonPassTrackPanelView::Setup() {
    InnerView::Setup();
    if (SeasonPassProgressCurrencyView* counter = _progressCurrencyView.get()) counter->Setup();
    if (SeasonPassUnlockVfxView* vfx = _unlockVfx.get()) vfx->Setup(_scroll ? _scroll->viewport() : nullptr);
    if (SeasonPassEndlessRewardsToastView* toast = _endlessToast.get()) toast->Setup();
    // The rows and the cleared hold must be in place before the subscriptions: the state stream
    // gives its value at once, so UpdateState runs within Setup and may install a payout hold that
    // a later reset would wipe out.
    BuildLevels();
    SetupEndless();
    _isPremiumUnlockPending = false;
    _heldPoints.reset();
    _revealedLevel = kNone;
    _pendingRevealLevel = kNone;
    if (!_service) return;
    _service->pointsRx().AsObservable().Subscribe([this](int) { UpdateState(); }).AddTo(collector());
    _service->stateRx().AsObservable().Subscribe([this](ESeasonPassState) { UpdateState(); }).AddTo(collector());
    // Comes last because it reads the rows' unlocked flags, which the updates above may have
    // changed.
    PlaceLevelAuraAtLatest();
}

// The effect plays on the row that was just reached, but the aura goes to the highest unlocked
// row, which may be another one.
void SeasonPassTrackPanelView::HandleLevelUnlocked(SeasonPassLevelView& row) {
    if (_unlockVfx) _unlockVfx->PlayLevelUnlock(row);
    PlaceLevelAuraAtLatest();
}

void SeasonPassTrackPanelView::PlaceLevelAuraAtLatest() {
    SeasonPassUnlockVfxView* vfx = _unlockVfx.get();
    if (!vfx) return;
    SeasonPassLevelView* latest = nullptr;
    // The rows are in ascending order, so the last match is the highest unlocked level. With none
    // unlocked, null is passed on.
    for (const auto& row : _levelViews)
        if (row && row->isUnlocked()) latest = row.get();
    vfx->PlaceLevelAura(latest);
}

void SeasonPassTrackPanelView::BuildLevels() {
    // The rows are built once and kept, so a later Setup doesn't add a second set.
    if (!_levelViews.empty() || !_levelsContainer || !_templates || !_service) return;
    const auto& all = levels();
    if (all.empty()) return;
    // The endless step sits above the last level, so it is the container's first child.
    if (!_service->config().endlessLevels().empty())
        if (platform::scene::Node* row = _templates->Instantiate(_endlessRowTemplate, *_levelsContainer.get()))
            _endlessView = row->GetComponent<SeasonPassEndlessView>();
    std::vector<platform::scene::Ref<SeasonPassLevelView>> rows;
    // The highest level is created first, since the container lists its children from the top
    // down.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        platform::scene::Node* row = _templates->Instantiate(_levelRowTemplate, *_levelsContainer.get());
        auto* view = row ? row->GetComponent<SeasonPassLevelView>() : nullptr;
        if (!view) {
            platform::Log::Error("SeasonPass: the level row template {} has no level view", _levelRowTemplate);
            return;
        }
        view->Setup(*it);
        // The first level has no row beneath it, so its segment is set up as the lead-in.
        if (it->level == all.front().level) view->SetLeadInSegment();
        view->onClaim().Subscribe([this](ISeasonPassClaimSource* source) { _onClaim.OnNext(source); }).AddTo(collector());
        // The handlers below hold this reference rather than a raw pointer, so they can test that
        // the row still exists when a slot opens.
        const platform::scene::Ref<SeasonPassLevelView> rowRef(view);
        view->onUnlocked()
            .Subscribe([this](SeasonPassLevelView* reached) {
                if (reached) HandleLevelUnlocked(*reached);
            })
            .AddTo(collector());
        // The cast gives both slots one pointer type, which the braced list needs; a null slot
        // stays null and is skipped.
        for (SeasonPassFreeRewardSlotView* slot : {view->freeSlot(), static_cast<SeasonPassFreeRewardSlotView*>(view->premiumSlot())})
            if (slot)
                slot->onClaimButtonAppeared()
                    .Subscribe([this, rowRef](SeasonPassFreeRewardSlotView* opened) {
                        const auto* rect = opened ? opened->node().GetComponent<platform::ui::RectTransform>() : nullptr;
                        if (_unlockVfx && rowRef && rect) _unlockVfx->PlaySlotUnlock(*rowRef.get(), *rect);
                    })
                    .AddTo(collector());
        rows.emplace_back(view);
    }
    // Turned round to ascending order. PlaceLevelAuraAtLatest and EvaluatePointOfInterest keep the
    // last match they find and depend on it.
    _levelViews.assign(rows.rbegin(), rows.rend());
}

void SeasonPassTrackPanelView::SetupEndless() {
    SeasonPassEndlessView* endless = _endlessView.get();
    if (!endless) return;
    endless->Setup();
    endless->onClaim().Subscribe([this](ISeasonPassClaimSource* source) { _onClaim.OnNext(source); }).AddTo(collector());
}

// Counts the levels whose threshold the points meet; the result is also the index of the next
// level to reach. The thresholds must ascend, as the loop stops at the first one above the points.
// With thresholds 10, 30 and 60, 9 points give 0, 30 give 2 and 60 give 3.
int SeasonPassTrackPanelView::CountReached(const std::vector<SeasonPassLevelConfig>& levels, int points) {
    int reached = 0;
    for (const auto& level : levels) {
        if (level.cumulativePoints > points) break;
        ++reached;
    }
    return reached;
}

// Gives the progress within the current band and the band's length. With thresholds 10, 30 and 60,
// one level reached and 15 points, the band runs from 10 to 30 and the result is 5 of 20. With no
// level reached it starts at 0.
std::pair<int, int> SeasonPassTrackPanelView::EvaluateLevelBand(const std::vector<SeasonPassLevelConfig>& levels, int reachedLevel,
                                                                int points) {
    const int n = static_cast<int>(levels.size());
    if (n == 0) return {0, 0};
    const int low = reachedLevel < 1 ? 0 : Threshold(levels, std::min(reachedLevel, n) - 1);
    const int high = Threshold(levels, std::clamp(reachedLevel, 0, n - 1));
    if (low < high) return {points - low, high - low};
    // With the last level reached, low and high are the same threshold; 1 of 1 then shows a full
    // bar and avoids a band of length zero.
    return {1, 1};
}

// Lists the rows to fill on the way to toPoints, each step shorter than the last when accel is
// below 1. With thresholds 10, 30 and 60, start index 0, target 35, duration 0.4 and accel 0.95,
// it gives the first level 0.4 and the second 0.38, then stops because 35 lies below 60.
std::vector<SeasonPassTrackPanelView::OverflowStep> SeasonPassTrackPanelView::OverflowSteps(
    const std::vector<SeasonPassLevelConfig>& levels, int startIndex, int toPoints, float firstDuration, float accel) {
    std::vector<OverflowStep> steps;
    const int n = static_cast<int>(levels.size());
    if (startIndex < 0 || startIndex >= n) return steps;
    int i = startIndex;
    int reached = Threshold(levels, i);
    float d = firstDuration;
    while (i < n && reached < toPoints) {
        // The last level has no next threshold and uses its own; the index then moves past the end
        // and closes the loop.
        const int next = i + 1 < n ? Threshold(levels, i + 1) : Threshold(levels, i);
        steps.push_back({levels[static_cast<size_t>(i)].level, d});
        reached = std::min(toPoints, next);
        d *= accel;
        if (toPoints < next) break;
        ++i;
    }
    return steps;
}

// Shows the level being worked towards: with no level reached the label reads 1.
void SeasonPassTrackPanelView::SetLevelLabel(int reachedLevel) {
    if (_levelText) _levelText->setText(std::to_string(reachedLevel + 1));
}

void SeasonPassTrackPanelView::UpdateProgress() {
    if (!_service) return;
    // Once the regular track is complete there is no band left to show, so the bar is hidden.
    if (_service->isRegularTrackComplete()) {
        if (_progressRoot) _progressRoot->SetActive(false);
        return;
    }
    if (_progressRoot) _progressRoot->SetActive(true);
    const int level = _service->levelRx().Value();
    SetLevelLabel(level);
    if (Core::ProgressBar* bar = _progressBar.get()) {
        bar->Setup(EvaluateLevelBand(levels(), level, _service->pointsRx().Value()));
        bar->UpdateProgress();
    }
}

// Draws the bar for any number of points, not just the service's current one, which the hold and
// the gain need. It returns false when the bar is hidden: with a last threshold of 60, 59 points
// show it and 60 hide it.
bool SeasonPassTrackPanelView::SetBarToPoints(int points) {
    const auto& all = levels();
    const bool shown = !all.empty() && points < all.back().cumulativePoints;
    if (_progressRoot) _progressRoot->SetActive(shown);
    if (!shown) return false;
    const int reached = CountReached(all, points);
    SetLevelLabel(reached);
    if (Core::ProgressBar* bar = _progressBar.get()) {
        bar->Setup(EvaluateLevelBand(all, reached, points));
        bar->UpdateProgress();
    }
    return true;
}

void SeasonPassTrackPanelView::ResetToPoints(int points) {
    // With the bar hidden the row segments are left as they are.
    if (!SetBarToPoints(points)) return;
    const int reached = CountReached(levels(), points);
    for (const auto& row : _levelViews)
        if (row) row->SetSegmentForLevel(reached);
}

void SeasonPassTrackPanelView::UpdateState() {
    if (!_service) return;
    // Has to come before the rows are updated, or they would show levels that the pending payout
    // has yet to reveal.
    if (_service->isStatePayoutPending()) InstallPayoutHold();
    UpdateProgress();
    for (const auto& row : _levelViews) {
        if (!row) continue;
        // The revealed mark is set first so that the row's own update can take it into account.
        row->SetRevealed(row->level() <= _revealedLevel);
        row->UpdateState();
    }
    if (_endlessView) _endlessView->UpdateState();
    // UpdateProgress and the rows have just drawn the service's current values, so the held look
    // must be put back last.
    if (_heldPoints) ResetToPoints(*_heldPoints);
}

// The held points go first, so during a payout the view stays at the old level even if the service
// is already in the endless part. After that come the endless row and the current level.
platform::ui::RectTransform* SeasonPassTrackPanelView::EvaluatePointOfInterest() const {
    int reached = 0;
    if (_heldPoints) reached = CountReached(levels(), *_heldPoints);
    else if (_service && _service->isEndlessProgression() && _endlessView)
        return _endlessView->node().GetComponent<platform::ui::RectTransform>();
    else reached = _service ? _service->levelRx().Value() : 0;
    SeasonPassLevelView* target = nullptr;
    for (const auto& row : _levelViews)
        if (row && row->level() <= reached) target = row.get();
    // Before the first level is reached the view goes to the lowest row; without rows there is no
    // target.
    if (!target && !_levelViews.empty()) target = _levelViews.front().get();
    return target ? target->node().GetComponent<platform::ui::RectTransform>() : nullptr;
}

float SeasonPassTrackPanelView::ClampedAnchorY(const platform::ui::RectTransform& target) const {
    platform::ui::ScrollRect* scroll = _scroll.get();
    if (!scroll || !scroll->content() || !scroll->viewport()) return 0;
    const float y = Core::ScrollRectExtension::GetContentAnchorPosition(*scroll, target, Core::EScrollPosition::Center, _scrollOffset);
    // Content of 2000 in a viewport of 800 can move by 0 to 1200. For shorter content the lower
    // limit of 0 keeps the clamp's bounds in order.
    const float room = std::max(0.0f, scroll->content()->rect().height - scroll->viewport()->rect().height);
    return std::clamp(y, 0.0f, room);
}

void SeasonPassTrackPanelView::ScrollToPointOfInterest() {
    platform::ui::ScrollRect* scroll = _scroll.get();
    if (_levelViews.empty() || !scroll || !scroll->content()) return;
    // Freshly created rows have no final positions until the layout has run, and the target's
    // position is read right after this.
    if (_levelsContainer)
        if (auto* rect = _levelsContainer->GetComponent<platform::ui::RectTransform>())
            platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (const platform::ui::RectTransform* target = EvaluatePointOfInterest())
        scroll->content()->setAnchoredPosition({0, ClampedAnchorY(*target)});
}

// Without a scroll or its content the result is an empty tween, so callers must test valid()
// before adding it. The end position is worked out here, not when the tween starts playing.
tw::Tween SeasonPassTrackPanelView::CreateScrollTween(const platform::ui::RectTransform& target, float duration) {
    platform::ui::ScrollRect* scroll = _scroll.get();
    if (!scroll || !scroll->content()) return {};
    return tw::DOAnchorPosY(scroll->content(), ClampedAnchorY(target), duration).SetEase(tw::Ease::Linear).SetOwner(this);
}

// With nothing to scroll to, a finished task is returned so the caller can await it either way.
// The wait is not wrapped in Quietly, so a cancellation is left to the caller.
task::Task<void> SeasonPassTrackPanelView::ScrollToEndless() {
    platform::ui::ScrollRect* scroll = _scroll.get();
    SeasonPassEndlessView* endless = _endlessView.get();
    const auto* target = endless ? endless->node().GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!scroll || !scroll->content() || !target) return task::CompletedTask();
    return Core::TweenExtensions::AsTask(
        tw::DOAnchorPosY(scroll->content(), ClampedAnchorY(*target), _levelScrollDuration).SetOwner(this), destroyCancellationToken());
}

void SeasonPassTrackPanelView::InstallPayoutHold() {
    if (levels().empty() || !_service) return;
    // Points already counted by the service are taken off again: with 45 points, 20 of them from
    // the payout, the track is held at 25. The lower limit of 0 covers a payout larger than the
    // total.
    _heldPoints = std::max(0, _service->pointsRx().Value() - _service->statePayoutDeluxePoints());
    // This is a count of levels, while the rows compare it with their level number, so the two
    // agree as long as levels are numbered 1, 2, 3 without gaps.
    _revealedLevel = CountReached(levels(), *_heldPoints);
}

void SeasonPassTrackPanelView::HoldRevealedLevelsForPayout() {
    InstallPayoutHold();
    UpdateState();
}

void SeasonPassTrackPanelView::PlayPendingPremiumUnlock() {
    if (!_isPremiumUnlockPending) return;
    // Cleared before playing, so reveal and release can both call this and the unlock still plays
    // once.
    _isPremiumUnlockPending = false;
    for (const auto& row : _levelViews)
        if (row) row->PlayPremiumUnlock();
    if (_endlessToast && _service && _service->stateRx().Value() == ESeasonPassState::Deluxe) _endlessToast->Play();
}

void SeasonPassTrackPanelView::ShowEndlessRewards() {
    if (_endlessView) _endlessView->ShowRewardsTooltip();
}

void SeasonPassTrackPanelView::BankRevealedLevel(int32_t level) {
    // Only ever raises the banked level, so the order in which steps report doesn't matter.
    if (_pendingRevealLevel == kNone || _pendingRevealLevel < level) _pendingRevealLevel = level;
}

void SeasonPassTrackPanelView::RevealPendingLevels() {
    // Nothing to do unless a step has banked a level above the ones already revealed.
    if (_pendingRevealLevel == kNone || _pendingRevealLevel <= _revealedLevel) return;
    PlayPendingPremiumUnlock();
    _revealedLevel = _pendingRevealLevel;
    for (const auto& row : _levelViews)
        if (row && row->level() <= _revealedLevel) row->SetRevealed(true);
}

// The hold must be cleared before UpdateState, which would otherwise draw the held points again.
// If the service still reports the payout as pending, UpdateState installs a new hold at once.
void SeasonPassTrackPanelView::ReleaseRevealedLevels() {
    PlayPendingPremiumUnlock();
    _heldPoints.reset();
    _revealedLevel = kNone;
    _pendingRevealLevel = kNone;
    UpdateState();
}

// Draws the track at the points before the gain and remembers the band the bar will fill. With
// thresholds 10, 30 and 60, a start at 15 gives the band from 10 to 30.
void SeasonPassTrackPanelView::BeginPointsGain(int fromPoints) {
    _heldPoints.reset();
    ResetToPoints(fromPoints);
    const auto& all = levels();
    const int n = static_cast<int>(all.size());
    if (n == 0) {
        _gainBandStart = _gainBandEnd = 0;
        return;
    }
    const int index = CountReached(all, fromPoints);
    _gainBandStart = index >= 1 ? Threshold(all, index - 1) : 0;
    // Past the last level start and end are equal, which makes UpdatePointsGain return without
    // touching the bar.
    _gainBandEnd = index < n ? Threshold(all, index) : _gainBandStart;
}

void SeasonPassTrackPanelView::UpdatePointsGain(int target) {
    Core::ProgressBar* bar = _progressBar.get();
    // Needs the band set by BeginPointsGain; a hidden bar or an empty band is left alone.
    if (!bar || !_progressRoot || !_progressRoot->activeInHierarchy() || _gainBandStart >= _gainBandEnd) return;
    // The bar stops full at the band's end; further landings wait for the overflow.
    const int value = target < _gainBandStart ? 0 : std::min(target, _gainBandEnd) - _gainBandStart;
    // In the band from 10 to 30 a target of 15 shows 5 of 20, and a target of 45 stays at 20 of
    // 20.
    bar->Setup(value, _gainBandEnd - _gainBandStart);
    // Nobody awaits this fill, and as Quietly takes out cancellations, only real errors are left
    // to report.
    Core::DebugExtension::ForgetWithReport(Quietly(bar->PlayProgress(false, false, _landingFillDuration, destroyCancellationToken())));
}

task::Task<void> SeasonPassTrackPanelView::PlayPointsOverflow(int fromPoints, int toPoints) {
    const auto& all = levels();
    if (all.empty()) co_return;
    const int index = CountReached(all, fromPoints);
    if (index >= static_cast<int>(all.size()) || Threshold(all, index) >= toPoints) co_return;
    // Starts the bank at the level already revealed, so RevealPendingLevels acts only if this run
    // reaches a higher one.
    _pendingRevealLevel = _revealedLevel;
    co_await PlayOverflow(index, toPoints);
}

task::Task<void> SeasonPassTrackPanelView::PlayOverflow(int startIndex, int toPoints) {
    // The panel may be destroyed during the wait, so it is reached through this reference
    // afterwards instead of through this.
    platform::scene::Ref<SeasonPassTrackPanelView> self(this);
    std::vector<task::Task<void>> both;
    // Bar and rows run side by side. Each is wrapped on its own, so canceling one neither ends the
    // wait for the other nor stops the reveal.
    both.push_back(Quietly(PlayBarOverflow(toPoints)));
    both.push_back(Quietly(PlaySegmentOverflow(startIndex, toPoints)));
    co_await task::WhenAll(std::move(both));
    if (SeasonPassTrackPanelView* still = self.get()) still->RevealPendingLevels();
}

// Jumps straight to the band that holds toPoints: with thresholds 10, 30 and 60, a target of 35
// sets the label to 3 and plays the bar to 5 of 30.
task::Task<void> SeasonPassTrackPanelView::PlayBarOverflow(int toPoints) {
    const auto& all = levels();
    const int n = static_cast<int>(all.size());
    const int index = CountReached(all, toPoints);
    const int low = index >= 1 ? Threshold(all, index - 1) : 0;
    Core::ProgressBar* bar = _progressBar.get();
    if (index < n && low < Threshold(all, index) && bar) {
        SetLevelLabel(index);
        bar->Setup(toPoints - low, Threshold(all, index) - low);
        return bar->PlayProgress(true, false, _bandFillDuration, destroyCancellationToken());
    }
    // Without a bar or a band left to fill there is nothing to animate; past the last level this
    // hides the progress display.
    SetBarToPoints(toPoints);
    return task::CompletedTask();
}

task::Task<void> SeasonPassTrackPanelView::PlaySegmentOverflow(int startIndex, int toPoints) {
    tw::Sequence sequence = tw::Sequence::Create();
    for (const OverflowStep& step : OverflowSteps(levels(), startIndex, toPoints, _levelRollDuration, _overflowAccel)) {
        SeasonPassLevelView* row = nullptr;
        for (const auto& candidate : _levelViews)
            if (candidate && candidate->level() == step.level) {
                row = candidate.get();
                break;
            }
        tw::Tween fill = row ? row->SegmentFillTween(step.duration) : tw::Tween{};
        const auto* rect = row ? row->node().GetComponent<platform::ui::RectTransform>() : nullptr;
        if (fill.valid()) {
            sequence.Append(fill);
            // The scroll is joined to the fill, so both run over the same time and the view
            // follows the row being filled.
            if (rect)
                if (tw::Tween scroll = CreateScrollTween(*rect, step.duration); scroll.valid()) sequence.Join(scroll);
        } else {
            // A missing row keeps the pace of the others.
            sequence.AppendInterval(step.duration);
        }
        // Runs after its step has ended. The level is copied into the callback, as the step itself
        // is gone by the time it plays.
        sequence.AppendCallback([this, level = step.level] { BankRevealedLevel(level); });
    }
    sequence.SetOwner(this);
    return Core::TweenExtensions::AsTask(sequence, destroyCancellationToken());
}

UI::ICurrencyView* SeasonPassTrackPanelView::seasonProgressTarget() const { return _progressCurrencyView.get(); }

// Without an endless row there is no target, so callers must expect null.
UI::ICurrencyView* SeasonPassTrackPanelView::endlessProgressTarget() const {
    return _endlessView ? _endlessView->progressCurrencyTarget() : nullptr;
}

void SeasonPassTrackPanelView::BeginEndlessGain() {
    if (_endlessView) _endlessView->BeginEndlessGain();
}

// The endless row uses the same fill duration as the regular bar, so landings keep one pace on
// both.
void SeasonPassTrackPanelView::UpdateEndlessGain(int landed) {
    if (_endlessView) _endlessView->UpdateEndlessGain(landed, _landingFillDuration);
}

void SeasonPassTrackPanelView::PlayEndlessUnlock() {
    if (_endlessView) _endlessView->PlayUnlock();
}

} // namespace Orchardy::Scripts::Events::SeasonPass
