/*
 * Holds the interface and state of a window that places mission slots by depth and animates
 * claims. Construct supplies the event service and the template registry, Setup takes the window
 * data, and the claim steps are coroutines that each take a handle to the window. Depth is the
 * measure behind the layout: one curve turns it into a place on a lane, another into a scale. The
 * slots, the current index and the claiming flag can be read from outside through accessors.
 */
#pragma once
#include "events/crystal_mine/CrystalMineWindowData.h"
#include "events/crystal_mine/ICrystalMineSpecialEvent.h"
#include "events/mini_merge/burst/MiniMergeUiBurst.h"

#include "core/utils/KeyframeCurve.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class RectTransform;
}
namespace Orchardy::Scripts::Core {
class MultiRewardsTooltipButtonView;
class ProgressBar;
class TimerView;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Events::CrystalMine {

class CrystalMineConveyorSlot;

// The mine: a conveyor of mission slots receding along two alternating
// lanes, the current mission's bar and reward, the grand prize and the
// countdown. Every opening claims what the currency reached and plays one
// collect per claimed mission, then grants the claim's container.
//
// Template settings (paths): "closeButton", "timer", "grandPrize", "slotsRoot", "lane0Near", "lane0Far",
// "lane1Near", "lane1Far", "collectBurst" (optional), "progressBar", "currentReward", "tooltipButton",
// "tooltipTarget"; "slotTemplate" (a template key).
class CrystalMineMainWindow final : public Core::WindowWithCloseButton<CrystalMineMainWindowData> {
public:
    // Seven slots fill the whole depths 0 to 6, and both depth curves have their last key at 6. A
    // different count needs the curves' end keys moved with it.
    static constexpr int VISIBLE_SLOTS = 7;

    explicit CrystalMineMainWindow(platform::scene::ComponentSettings& settings);
    using Core::WindowWithCloseButton<CrystalMineMainWindowData>::Construct;
    // Declaring Construct here would hide the base class's overloads of that name, so the using
    // line above brings them back into scope.
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ICrystalMineSpecialEvent> service, std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const CrystalMineMainWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    // Where a slot of that mission stands at a depth (0 near, 6 far), and its scale there.
    platform::Vector2 PositionAt(int mission, float depth) const;
    // Takes fractional depths, so a slot can be scaled while it is between two places. Depth 0
    // gives 1 and depth 6 gives 0.35.
    float ScaleAt(float depth) const { return _scaleByDepth.Evaluate(depth); }
    // A reference to the live list, not a copy: iterators taken from it do not survive slots being
    // added or removed.
    const std::vector<platform::scene::Ref<CrystalMineConveyorSlot>>& slots() const { return _slots; }
    int currentIndex() const { return _currentIndex; }
    bool isClaiming() const { return _isClaiming; }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    bool hasBurst() const { return _burst.has_value(); }

    // Tunables (the template may set others).
    float openFillDuration = 0.5f, claimFillDuration = 0.6f, rewardBumpScale = 0.15f, rewardBumpDuration = 0.25f;
    float hopHeight = 90, hopDuration = 0.25f, holdDuration = 0.2f, shrinkDuration = 0.2f, plateFadeDuration = 0.4f;
    float advanceDelay = 0.45f, advanceDuration = 0.45f, appearDuration = 0.3f, betweenMissionsPause = 0.15f, beforeGrantPause = 0.2f;
    // OutQuad starts fast and slows down. InBack first moves away from its goal, so a shrink eased
    // with it swells slightly before it collapses. InOutSine is soft at both ends.
    platform::tween::Ease hopEase = platform::tween::Ease::OutQuad, shrinkEase = platform::tween::Ease::InBack,
                          advanceEase = platform::tween::Ease::InOutSine;

protected:
    void Awake() override;

private:
    void BuildConveyor();
    CrystalMineConveyorSlot* AddSlot(int mission);
    void PlaceSlots();
    void PlaceAt(CrystalMineConveyorSlot& slot, float depth);
    void SetupBottom(int mission);
    int missionCount() const;

    // Static, with the window passed as a handle: the handle is kept in the coroutine's frame
    // across each suspension, whereas a member coroutine would keep only a bare this pointer.
    static task::Task<void> RunClaimFlow(platform::scene::Ref<CrystalMineMainWindow> self);
    static task::Task<void> PlayMission(platform::scene::Ref<CrystalMineMainWindow> self, int mission);
    static task::Task<void> PlayBurstBehind(platform::scene::Ref<CrystalMineMainWindow> self,
                                            platform::scene::Ref<CrystalMineConveyorSlot> slot);
    static task::Task<void> Advance(platform::scene::Ref<CrystalMineMainWindow> self, platform::scene::Ref<CrystalMineConveyorSlot> collected);
    static task::Task<void> Fill(platform::scene::Ref<CrystalMineMainWindow> self, float duration);

    std::string _timerPath, _grandPrizePath, _slotsRootPath, _lanePaths[4], _collectBurstPath, _progressBarPath, _currentRewardPath,
        _tooltipButtonPath, _tooltipTargetPath, _slotTemplate;
    platform::scene::Ref<Core::TimerView> _timer;
    platform::scene::Ref<Rewards::RewardViewHolder> _grandPrize, _currentReward;
    platform::scene::Ref<platform::ui::RectTransform> _slotsRoot, _tooltipTarget;
    // Two lanes with a near and a far end each make four points, looked up from the four entries
    // of _lanePaths.
    platform::scene::Ref<platform::ui::RectTransform> _lanes[4];
    platform::scene::Node* _collectBurst = nullptr;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<Core::MultiRewardsTooltipButtonView> _tooltipButton;
    // Runs from 0 at depth 0 to 1 at depth 6, the share of the way from near to far. Even spacing
    // would be about 0.17 per depth; the slope of 0.3 in front and 0.08 at the back spreads near
    // slots apart and crowds distant ones.
    Core::Utils::KeyframeCurve _positionByDepth{{{0, 0, 0.3f, 0.3f}, {6, 1, 0.08f, 0.08f}}};
    Core::Utils::KeyframeCurve _scaleByDepth{{{0, 1, 0, 0}, {6, 0.35f, 0, 0}}};

    std::shared_ptr<ICrystalMineSpecialEvent> _service;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    // Not owned, and null until it is set; whatever it points into has to outlive its use here.
    const CrystalMineConfigBalanceData* _config = nullptr;
    std::vector<platform::scene::Ref<CrystalMineConveyorSlot>> _slots;
    // Empty unless a burst has been created, which is what hasBurst reports; the template may
    // leave the burst out.
    std::optional<SpecialEvents::MiniMerge::MiniMergeUiBurst> _burst;
    int _currentIndex = 0;
    bool _isClaiming = false;
    bool _isIntro = false;
};

} // namespace Orchardy::Scripts::Events::CrystalMine
