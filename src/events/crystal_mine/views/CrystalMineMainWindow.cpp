/*
 * Shows unclaimed missions as slots on a two-lane conveyor, with the last mission's reward as the
 * grand prize and a progress bar for the current one. Setup fills this from the event; OnSetupDone
 * then starts RunClaimFlow, which claims at once, plays the claimed missions one by one through
 * PlayMission and Advance, and only then grants the reward. _currentIndex ties it together: Setup
 * reads it, Advance moves it, and slot depth is measured from it. The window can be destroyed
 * during any wait, so the flows hold a Ref and fetch the pointer again before using the window.
 */
#include "events/crystal_mine/views/CrystalMineMainWindow.h"

#include "events/crystal_mine/views/CrystalMineConveyorSlot.h"

#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IRewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "ui/reward_views/MultiRewardsTooltipButtonView.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TimerView.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Orchardy::Scripts::Events::CrystalMine {

using platform::scene::FindComponentAt;
using platform::scene::Ref;

namespace {

// Adding 0.5 before the cast rounds non-negative durations to the nearest millisecond: a product
// of 349.99997 becomes 350, where plain truncation would give 349.
int Ms(float seconds) { return static_cast<int>(seconds * 1000.0f + 0.5f); }

} // namespace

// The lane paths are stored as near, far, near, far. PositionAt relies on that order when it picks
// a lane by index.
CrystalMineMainWindow::CrystalMineMainWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _timerPath(settings.GetString("timer", "")),
      _grandPrizePath(settings.GetString("grandPrize", "")),
      _slotsRootPath(settings.GetString("slotsRoot", "")),
      _lanePaths{settings.GetString("lane0Near", ""), settings.GetString("lane0Far", ""), settings.GetString("lane1Near", ""),
                 settings.GetString("lane1Far", "")},
      _collectBurstPath(settings.GetString("collectBurst", "")),
      _progressBarPath(settings.GetString("progressBar", "")),
      _currentRewardPath(settings.GetString("currentReward", "")),
      _tooltipButtonPath(settings.GetString("tooltipButton", "")),
      _tooltipTargetPath(settings.GetString("tooltipTarget", "")),
      _slotTemplate(settings.GetString("slotTemplate", "events/crystal_mine/CrystalMineConveyorSlot")) {
    // Each member's current value is passed as the fallback, so a setting the template omits keeps
    // its initial value.
    openFillDuration = settings.GetFloat("openFillDuration", openFillDuration);
    claimFillDuration = settings.GetFloat("claimFillDuration", claimFillDuration);
    hopHeight = settings.GetFloat("hopHeight", hopHeight);
    advanceDuration = settings.GetFloat("advanceDuration", advanceDuration);
}

void CrystalMineMainWindow::Awake() {
    WindowWithCloseButton::Awake();
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
    _grandPrize = FindComponentAt<Rewards::RewardViewHolder>(node(), _grandPrizePath);
    _currentReward = FindComponentAt<Rewards::RewardViewHolder>(node(), _currentRewardPath);
    _slotsRoot = FindComponentAt<platform::ui::RectTransform>(node(), _slotsRootPath);
    _tooltipTarget = FindComponentAt<platform::ui::RectTransform>(node(), _tooltipTargetPath);
    for (int i = 0; i < 4; ++i) _lanes[i] = FindComponentAt<platform::ui::RectTransform>(node(), _lanePaths[i]);
    _collectBurst = _collectBurstPath.empty() ? nullptr : node().Find(_collectBurstPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _tooltipButton = FindComponentAt<Core::MultiRewardsTooltipButtonView>(node(), _tooltipButtonPath);
}

void CrystalMineMainWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.Resolve<ICrystalMineSpecialEvent>(), resolver.TryResolve<platform::scene::TemplateRegistry>());
}

// The templates may be null. AddSlot then makes nothing and the conveyor stays empty, while the
// progress bar and the claim still work.
void CrystalMineMainWindow::Construct(std::shared_ptr<ICrystalMineSpecialEvent> service,
                                      std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _service = std::move(service);
    _templates = std::move(templates);
}

// Zero without a config, which makes the loops and range checks that use it fall through.
int CrystalMineMainWindow::missionCount() const { return _config ? _config->missionCount() : 0; }

void CrystalMineMainWindow::Setup(const CrystalMineMainWindowData& data) {
    WindowWithCloseButton::Setup(data);
    _isIntro = data.isIntro;
    // Without the event the window stays unfilled; RunClaimFlow makes the same test and ends
    // early.
    if (!_service) return;
    _config = _service->config();
    if (auto* timer = _timer.get()) {
        timer->Setup(_service->timer());
        timer->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
    }
    // The grand prize is the reward of the final mission: with 7 missions, the row at index 6.
    if (_config && missionCount() > 0)
        if (auto* grand = _grandPrize.get())
            if (const auto* last = _config->MissionAt(missionCount() - 1)) grand->Setup(last->GetReward());
    // Created once and kept, so another Setup does not build a second burst on the same node.
    if (!_burst && _collectBurst) _burst.emplace(*_collectBurst);
    // Taken before RunClaimFlow claims anything, so the conveyor still shows the missions about to
    // be collected. After this only Advance changes it, one mission at a time.
    _currentIndex = _service->claimedMissionIndexRx().Value();
    BuildConveyor();
    SetupBottom(_currentIndex);
    if (auto* tooltip = _tooltipButton.get()) {
        Core::MultiRewardsTooltipData tooltipData;
        tooltipData.parentTransform = node().GetComponent<platform::ui::RectTransform>();
        tooltipData.targetTransform = _tooltipTarget.get();
        tooltip->Setup(tooltipData);
    }
    // Skip(1) drops the current state that is delivered on subscribing, so only later changes can
    // close the window. A failure during a claim is ignored here, and RunClaimFlow closes the
    // window once the reward is through.
    _service->stateRx()
        .AsObservable()
        .Skip(1)
        .Subscribe([this](ECrystalMineRunState state) {
            if (state == ECrystalMineRunState::Failed && !_isClaiming) Core::DebugExtension::ForgetWithReport(CloseWindow());
        })
        .AddTo(collector());
}

task::Task<void> CrystalMineMainWindow::OnSetupDone() {
    // Taken before the first wait, because this may no longer be valid after it.
    Ref<CrystalMineMainWindow> self(this);
    auto done = WindowWithCloseButton::OnSetupDone();
    co_await done;
    CrystalMineMainWindow* window = self.get();
    if (!window) co_return;
    if (window->_isIntro)
        if (auto* tooltip = window->_tooltipButton.get()) tooltip->ShowTooltip();
    // Started without being awaited, so that the window's setup finishes while the claim animation
    // is still running.
    Core::DebugExtension::ForgetWithReport(RunClaimFlow(self));
}

// Even missions use lanes 0 and 1 of the array, odd ones 2 and 3: mission 5 runs from _lanes[2] to
// _lanes[3]. The lane depends on the mission and not on its depth, so a slot never changes sides
// as it advances. A lane marker that is missing counts as the origin.
platform::Vector2 CrystalMineMainWindow::PositionAt(int mission, float depth) const {
    const int lane = mission % 2 == 0 ? 0 : 2;
    const platform::ui::RectTransform* nearRect = _lanes[lane].get();
    const platform::ui::RectTransform* farRect = _lanes[lane + 1].get();
    const platform::Vector2 nearPos = nearRect ? nearRect->anchoredPosition() : platform::Vector2{};
    const platform::Vector2 farPos = farRect ? farRect->anchoredPosition() : platform::Vector2{};
    // The curve turns depth into a share of the way: at 0.25, with near at y 0 and far at y 400,
    // the slot sits at y 100.
    return nearPos + (farPos - nearPos) * _positionByDepth.Evaluate(depth);
}

void CrystalMineMainWindow::BuildConveyor() {
    for (auto& slot : _slots)
        if (auto* view = slot.get()) platform::scene::Object::Destroy(&view->node());
    _slots.clear();
    // Stops at the last mission or after VISIBLE_SLOTS, whichever comes first: starting at 3 of 5
    // missions, it adds 3 and 4 at most.
    for (int mission = _currentIndex; mission < missionCount() && mission < _currentIndex + VISIBLE_SLOTS; ++mission) AddSlot(mission);
    PlaceSlots();
}

CrystalMineConveyorSlot* CrystalMineMainWindow::AddSlot(int mission) {
    auto* root = _slotsRoot.get();
    if (!root || !_templates || !_config) return nullptr;
    platform::scene::Node* made = _templates->Instantiate(_slotTemplate, root->node());
    auto* slot = made ? made->GetComponent<CrystalMineConveyorSlot>() : nullptr;
    if (!slot) {
        platform::Log::Error("[CrystalMineMainWindow] '{}' is no conveyor slot", _slotTemplate);
        // A template without the slot component has still produced a node; it is removed here so
        // that it does not stay on the conveyor.
        if (made) platform::scene::Object::Destroy(made);
        return nullptr;
    }
    slot->missionIndex = mission;
    if (const auto* row = _config->MissionAt(mission)) slot->Setup(row->GetReward());
    _slots.emplace_back(slot);
    return slot;
}

void CrystalMineMainWindow::PlaceSlots() {
    // Must come before the sort, whose comparison dereferences the slots unchecked.
    std::erase_if(_slots, [](const Ref<CrystalMineConveyorSlot>& slot) { return !slot.get(); });
    // Farthest first, since the loop moves each slot to the end of the sibling list: missions 7,
    // 6, 5 leave 5 last and therefore on top.
    std::sort(_slots.begin(), _slots.end(), [](const auto& a, const auto& b) { return a.get()->missionIndex > b.get()->missionIndex; });
    // Nearer slots are drawn over farther ones.
    for (auto& ref : _slots) {
        CrystalMineConveyorSlot* slot = ref.get();
        // The current mission has depth 0, the one after it 1, and so on.
        PlaceAt(*slot, static_cast<float>(slot->missionIndex - _currentIndex));
        slot->node().SetAsLastSibling();
    }
}

// Takes a fractional depth, so Advance can use it for the frames between two places. It overwrites
// the scale as well as the position.
void CrystalMineMainWindow::PlaceAt(CrystalMineConveyorSlot& slot, float depth) {
    if (auto* rect = slot.rectTransform()) rect->setAnchoredPosition(PositionAt(slot.missionIndex, depth));
    const float scale = ScaleAt(depth);
    slot.node().setLocalScale({scale, scale, 1});
}

void CrystalMineMainWindow::SetupBottom(int mission) {
    if (!_config || !_service || missionCount() == 0) return;
    // Once everything is claimed the index equals the mission count, which has no row; with 5
    // missions, index 5 shows row 4 instead.
    const int shown = std::min(mission, missionCount() - 1);
    const auto* row = _config->MissionAt(shown);
    if (!row) return;
    const int progress = CrystalMineRun::ProgressIn(*_config, _service->currency(), mission);
    // Capped because the currency may have passed this target: progress 45 against a target of 30
    // shows 30 of 30.
    if (auto* bar = _progressBar.get()) bar->Setup(std::min(progress, row->target), row->target);
    if (auto* reward = _currentReward.get()) reward->Setup(row->GetReward());
}

task::Task<void> CrystalMineMainWindow::Fill(Ref<CrystalMineMainWindow> self, float duration) {
    CrystalMineMainWindow* window = self.get();
    Core::ProgressBar* bar = window ? window->_progressBar.get() : nullptr;
    // A window without a bar finishes at once, so the claim flow carries on without this step.
    if (!bar) co_return;
    auto fill = bar->PlayProgress(true, false, duration, window->destroyCancellationToken());
    co_await fill;
}

task::Task<void> CrystalMineMainWindow::RunClaimFlow(Ref<CrystalMineMainWindow> self) {
    CrystalMineMainWindow* window = self.get();
    if (!window || !window->_service) co_return;
    int32_t from = 0, to = 0;
    std::shared_ptr<Rewards::IRewardPromise> promise;
    // Nothing to claim: the bar just fills to the current progress. The close button has not been
    // hidden yet, so there is nothing to restore.
    if (!window->_service->TryClaim(from, to, promise)) {
        auto fill = Fill(self, window->openFillDuration);
        co_await fill;
        co_return;
    }
    // The flag holds back the failure handler from Setup and the hidden button holds back the
    // player, so neither closes the window before the grant. Both are undone on success and on an
    // exception.
    window->_isClaiming = true;
    if (auto* close = window->closeButton()) close->node().SetActive(false);
    bool reachedEnd = false;
    try {
        for (int mission = from; mission < to; ++mission) {
            auto played = PlayMission(self, mission);
            co_await played;
            window = self.get();
            if (!window) co_return;
            auto pause = task::Delay(Ms(window->betweenMissionsPause), window->destroyCancellationToken());
            co_await pause;
            window = self.get();
            if (!window) co_return;
        }
        // Advance has already set the bar up for the next unclaimed mission, and this animates it.
        // After the last mission there is no next one, so the step is skipped.
        if (window->_currentIndex < window->missionCount()) {
            auto fill = Fill(self, window->openFillDuration);
            co_await fill;
            window = self.get();
            if (!window) co_return;
        }
        auto pause = task::Delay(Ms(window->beforeGrantPause), window->destroyCancellationToken());
        co_await pause;
        if (promise) {
            promise->Grant(false);
            // The button stays hidden until the granted reward reports that it is complete.
            auto granted = promise->WaitUntilComplete();
            co_await granted;
        }
        reachedEnd = true;
    } catch (...) {
        // The exception may stem from the window's own destruction, so it is restored only if it
        // still exists. Rethrowing lets the reporting wrapper in OnSetupDone see the error.
        if (auto* alive = self.get()) {
            alive->_isClaiming = false;
            if (auto* close = alive->closeButton()) close->node().SetActive(true);
        }
        throw;
    }
    window = self.get();
    if (!window) co_return;
    window->_isClaiming = false;
    if (auto* close = window->closeButton()) close->node().SetActive(true);
    // Makes up for a failure ignored during the claim, and also closes the window when the run is
    // no longer running for another reason, such as the last claim having completed it.
    if (reachedEnd && window->_service->stateRx().Value() != ECrystalMineRunState::Running)
        Core::DebugExtension::ForgetWithReport(window->CloseWindow());
}

// Fills the bar for this mission, bumps its reward, then collects the slot while the rest of the
// conveyor moves up. It returns only when these overlapping animations have all ended.
task::Task<void> CrystalMineMainWindow::PlayMission(Ref<CrystalMineMainWindow> self, int mission) {
    CrystalMineMainWindow* window = self.get();
    if (!window) co_return;
    window->SetupBottom(mission);
    auto fill = Fill(self, window->claimFillDuration);
    co_await fill;
    window = self.get();
    if (!window) co_return;
    if (auto* reward = window->_currentReward.get()) {
        const float s = window->rewardBumpScale;
        auto bump = platform::tween::DOPunchScale(&reward->node(), {s, s, s}, window->rewardBumpDuration, 1, 1).SetOwner(window);
        auto bumped = platform::tween::AsTask(bump, window->destroyCancellationToken());
        co_await bumped;
    }
    window = self.get();
    if (!window) co_return;
    // Stays empty if no slot shows this mission. The collect animation and burst are then left
    // out, but Advance still runs, so the index keeps pace with the claim loop.
    Ref<CrystalMineConveyorSlot> slot;
    for (auto& candidate : window->_slots)
        if (candidate.get() && candidate.get()->missionIndex == mission) slot = candidate;
    std::vector<task::Task<void>> running;
    if (auto* view = slot.get()) {
        running.push_back(view->PlayCollect(window->hopHeight, window->hopDuration, window->hopEase, window->holdDuration,
                                            window->shrinkDuration, window->shrinkEase, window->plateFadeDuration));
        running.push_back(PlayBurstBehind(self, slot));
    }
    // Sets how far the conveyor's move overlaps the collected slot's animation, which is still in
    // the list and is awaited below.
    auto delay = task::Delay(Ms(window->advanceDelay), window->destroyCancellationToken());
    co_await delay;
    if (!self.get()) co_return;
    running.push_back(Advance(self, slot));
    auto all = task::WhenAll(running);
    co_await all;
}

task::Task<void> CrystalMineMainWindow::PlayBurstBehind(Ref<CrystalMineMainWindow> self, Ref<CrystalMineConveyorSlot> slot) {
    CrystalMineMainWindow* window = self.get();
    if (!window || !window->_burst) co_return;
    // Waits as long as the hop lasts, so the burst is emitted from where the reward has risen to,
    // not from its resting place.
    auto wait = task::Delay(Ms(window->hopDuration), window->destroyCancellationToken());
    co_await wait;
    window = self.get();
    CrystalMineConveyorSlot* view = slot.get();
    if (!window || !view || !window->_collectBurst || !window->_slotsRoot) co_return;
    // Just behind the slot it bursts from.
    window->_collectBurst->SetParent(&window->_slotsRoot.get()->node(), true);
    // Needs the new parent first, since a sibling index only has meaning among children of the
    // same node.
    window->_collectBurst->SetSiblingIndex(view->node().GetSiblingIndex());
    window->_burst->Emit(view->rewardWorldCenter());
}

task::Task<void> CrystalMineMainWindow::Advance(Ref<CrystalMineMainWindow> self, Ref<CrystalMineConveyorSlot> collected) {
    using namespace platform::tween;
    CrystalMineMainWindow* window = self.get();
    if (!window) co_return;
    // Raised before the slots move, and the tween makes up for it with + 1 - t. Going from 2 to 3,
    // mission 4 starts at 4 - 3 + 1 - 0 = 2, its old depth, and ends at 1.
    window->_currentIndex += 1;
    if (window->_currentIndex < window->missionCount()) window->SetupBottom(window->_currentIndex);
    // The collected slot is left out because it stays in place for its own animation. The list is
    // also built before the new far slot is added; otherwise this tween would overwrite that
    // slot's growing scale.
    std::vector<Ref<CrystalMineConveyorSlot>> moving;
    for (auto& slot : window->_slots)
        if (slot.get() && slot.get() != collected.get()) moving.push_back(slot);
    Sequence sequence = Sequence::Create();
    // Shared between the tween's getter and setter, which both need the same progress value for as
    // long as the tween runs.
    auto step = std::make_shared<float>(0.0f);
    sequence.Append(To<float>(
                        window, [step] { return *step; },
                        [window, moving, step](float t) {
                            *step = t;
                            for (const auto& ref : moving)
                                if (auto* slot = ref.get())
                                    window->PlaceAt(*slot, static_cast<float>(slot->missionIndex - window->_currentIndex) + 1.0f - t);
                        },
                        1.0f, window->advanceDuration)
                        .SetEase(window->advanceEase));
    // The mission that has just come into view at the far end. Past the last mission no slot is
    // added and the conveyor grows shorter.
    const int far = window->_currentIndex + VISIBLE_SLOTS - 1;
    if (far < window->missionCount())
        if (CrystalMineConveyorSlot* added = window->AddSlot(far)) {
            added->node().SetAsFirstSibling();
            // Placed before the scale is zeroed, since PlaceAt sets a scale too. The tween then
            // grows the slot to the size that belongs to its depth.
            window->PlaceAt(*added, static_cast<float>(VISIBLE_SLOTS - 1));
            added->node().setLocalScale({0, 0, 1});
            const float end = window->ScaleAt(static_cast<float>(VISIBLE_SLOTS - 1));
            sequence.Insert(0, DOScale(&added->node(), platform::Vector3{end, end, 1}, window->appearDuration).SetEase(Ease::OutBack));
        }
    sequence.SetLink(&window->node()).SetOwner(window);
    auto done = AsTask(sequence, window->destroyCancellationToken());
    co_await done;
    window = self.get();
    if (!window) co_return;
    // Taken off the list before its node is destroyed, while the pointers can still be compared;
    // the next Advance then no longer meets it.
    std::erase_if(window->_slots, [&](const Ref<CrystalMineConveyorSlot>& slot) { return slot.get() == collected.get(); });
    if (auto* gone = collected.get()) platform::scene::Object::Destroy(&gone->node());
}

} // namespace Orchardy::Scripts::Events::CrystalMine
