/*
 * Shows granted rewards flying out of an opening chest onto a grid, then signals that the player
 * is done. Setup resets the state, closes the tap gate and spawns hidden cells; PlayRewards builds
 * one reveal sequence over those cells and stores it as the single phase. A tap during the reveal
 * completes it, completion calls Advance, and a tap after the last phase raises onFinish. Awake
 * must run before Setup, and Setup before PlayRewards, since each uses the nodes or cells the step
 * before it prepared.
 */
#include "quests/weekly_goals/views/WeeklyGoalsGrantRewardsView.h"

#include "quests/weekly_goals/views/GrantWeeklyRewardChestAnimationController.h"

#include "rewards/grant/LayoutState.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/service/IRewardPromise.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Quests {

namespace tw = platform::tween;

WeeklyGoalsGrantRewardsView::WeeklyGoalsGrantRewardsView(platform::scene::ComponentSettings& s)
    : _chestPath(s.GetString("chest", "")), _revealStartPath(s.GetString("revealStart", "")),
      _rewardViewsPath(s.GetString("rewardViews", "")), _continueButtonPath(s.GetString("continueButton", "")),
      _tapLabelPath(s.GetString("tapLabel", "")), _rewardViewPrefab(s.GetString("rewardViewPrefab", "")) {}

void WeeklyGoalsGrantRewardsView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<platform::scene::TemplateRegistry>());
}

void WeeklyGoalsGrantRewardsView::Construct(std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

void WeeklyGoalsGrantRewardsView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _chest = FindComponentAt<GrantWeeklyRewardChestAnimationController>(node(), _chestPath);
    _continueButton = FindComponentAt<platform::ui::Button>(node(), _continueButtonPath);
    _revealStart = _revealStartPath.empty() ? nullptr : node().Find(_revealStartPath);
    _rewardViewsHolder = _rewardViewsPath.empty() ? nullptr : node().Find(_rewardViewsPath);
    _tapLabel = _tapLabelPath.empty() ? nullptr : node().Find(_tapLabelPath);
}

void WeeklyGoalsGrantRewardsView::Setup(const WeeklyGoalsGrantRewardsViewData& data) {
    InnerView::Setup(data);
    _data = data;
    _currentPhase = 0;
    _phases.clear();
    // Tweens of an earlier Setup are dropped without completing, so an old gate cannot open taps
    // early for the new rewards.
    _tapLoop.Kill(false);
    _tapGate.Kill(false);
    if (_tapLabel) {
        // An endless fade down to 0.1 and back, half a second each way; the label itself stays
        // hidden until the reveal shows it.
        if (auto* label = _tapLabel->GetComponent<platform::ui::Graphic>())
            _tapLoop = tw::DOFade(label, 0.1f, 0.5f).SetLoops(-1, tw::LoopType::Yoyo).SetLink(_tapLabel);
        _tapLabel->SetActive(false);
    }
    _acceptsTaps = false;
    tw::Sequence gate = tw::Sequence::Create();
    gate.AppendInterval(kIgnoreTapsFor).AppendCallback([this] { _acceptsTaps = true; });
    gate.SetLink(&node());
    _tapGate = gate;
    // The gate filter comes before the throttle, so ignored taps do not use up the 0.2 second
    // window. The throttle then keeps a quick double tap from skipping the reveal and finishing in
    // one go.
    if (_continueButton)
        _continueButton->OnClickAsObservable()
            .Where([this](const rx::Unit&) { return _acceptsTaps; })
            .ThrottleFirst(0.2)
            .Subscribe([this](const rx::Unit&) { OnContinueClick(); })
            .AddTo(collector());
    Spawn();
}

void WeeklyGoalsGrantRewardsView::Spawn() {
    for (const auto& [uid, view] : _rewardViews)
        if (view) platform::scene::Object::Destroy(&view->node());
    _rewardViews.clear();
    if (!_rewardViewsHolder || !_templates) {
        platform::Log::Error("[WeeklyGoalsGrantRewardsView] {} has no reward views holder or no templates", node().path());
        return;
    }
    Rewards::LayoutState layout(static_cast<int32_t>(_data.rewards.size()), kItemsPerRow);
    for (const auto& promise : _data.rewards) {
        if (!promise) continue;
        auto* cellNode = _templates->Instantiate(_rewardViewPrefab, *_rewardViewsHolder);
        auto* cell = cellNode ? cellNode->GetComponent<Rewards::OnGrantRewardViewHolder>() : nullptr;
        if (!cell) {
            platform::Log::Error("[WeeklyGoalsGrantRewardsView] the cell template {} has no reward view", _rewardViewPrefab);
            return;
        }
        cell->Setup(promise->data());
        const platform::Vector3 at = layout.OccupyNextPosition();
        if (auto* rect = cellNode->GetComponent<platform::ui::RectTransform>()) rect->setAnchoredPosition({at.x, at.y});
        // Zero scale hides the cell at its final place until PlayRewards grows it to 1.
        cellNode->setLocalScale({0, 0, 1});
        _rewardViews.emplace_back(promise->uid(), cell);
    }
}

void WeeklyGoalsGrantRewardsView::PlayRewards() {
    _currentPhase = 0;
    if (_continueButton) _continueButton->setInteractable(true);
    if (_chest) _chest->OpenChest(_data.isFinalMilestoneChest);
    const auto* start = _revealStart ? _revealStart->GetComponent<platform::ui::RectTransform>() : nullptr;
    // Used as the cells' anchored position without conversion, so the marker needs the same parent
    // frame and anchors as the cells for them to start at it.
    const platform::Vector2 from = start ? start->anchoredPosition() : platform::Vector2{0, 0};
    tw::Sequence reveal = tw::Sequence::Create();
    reveal.AppendInterval(kRevealDelay);
    float end = kRevealDelay;
    for (size_t c = 0; c < _rewardViews.size(); ++c) {
        platform::scene::Node& cell = _rewardViews[c].second->node();
        auto* rect = cell.GetComponent<platform::ui::RectTransform>();
        // Starts are staggered by 0.04 s: cell 0 at 0.5, cell 4 at 0.66. With five cells the last
        // one ends at 0.66 + 0.25 = 0.91 s; with none, end stays at 0.5.
        const float at = kRevealDelay + kRevealStep * static_cast<float>(c);
        reveal.Insert(at, tw::DOScale(&cell, 1.f, kRevealDuration).SetEase(tw::Ease::OutBack));
        // The cell keeps its picture hidden until its own reveal grows it in.
        if (tw::Tween grow = _rewardViews[c].second->RevealItem(kRevealDuration, 0.f, tw::Ease::OutBack, 1.f); grow)
            reveal.Insert(at, grow);
        if (rect) {
            // The grid place must be read before the cell is moved to the start point, otherwise
            // the tween would lead back to where it began.
            const platform::Vector2 own = rect->anchoredPosition();
            rect->setAnchoredPosition(from);
            reveal.Insert(at, tw::DOAnchorPos(rect, own, kRevealDuration).SetEase(tw::Ease::OutBack));
        }
        end = at + kRevealDuration;
    }
    reveal.InsertCallback(end, [this] {
        if (_tapLabel) _tapLabel->SetActive(true);
    });
    // Completion moves _currentPhase from 0 to 1, past the single phase, so the next tap finishes.
    // The link ends the sequence with the node, so its callbacks do not outlive this view.
    reveal.SetLink(&node()).OnComplete([this] { Advance(); });
    _phases.assign(1, reveal);
}

void WeeklyGoalsGrantRewardsView::OnContinueClick() {
    // Also true with no phases (0 >= 0), so a tap accepted before PlayRewards finishes at once.
    if (_currentPhase >= phaseCount()) {
        PlaySound("CloseClickClip");
        // Disabled before the signal goes out, so a further tap cannot raise it again while
        // listeners react.
        if (_continueButton) _continueButton->setInteractable(false);
        _onFinish.OnNext(rx::Unit{});
        return;
    }
    // Completing fires the phase's end, which moves on to the next phase.
    _phases[static_cast<size_t>(_currentPhase)].Complete();
}

void WeeklyGoalsGrantRewardsView::Advance() {
    _currentPhase += 1;
    if (_currentPhase < phaseCount()) _phases[static_cast<size_t>(_currentPhase)].Play();
}

Rewards::StartPositions WeeklyGoalsGrantRewardsView::GetRewardViewPositions() const {
    Rewards::StartPositions positions;
    for (const auto& [uid, cell] : _rewardViews) {
        const auto* rect = cell->node().GetComponent<platform::ui::RectTransform>();
        if (!rect) {
            const auto p = cell->node().position();
            positions[uid] = {p.x, p.y};
            continue;
        }
        platform::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // The middle of two opposite corners is the cell's centre whatever its pivot: (100, 200)
        // and (180, 260) give (140, 230). Places are read as they are now, so during the reveal
        // they are in-flight ones.
        positions[uid] = {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
    }
    return positions;
}

} // namespace Orchardy::Scripts::Quests
