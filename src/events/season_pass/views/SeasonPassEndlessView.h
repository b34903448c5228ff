#pragma once
#include "events/season_pass/views/ISeasonPassClaimSource.h"

#include "rewards/presentation/info/SingleOpenTooltip.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::UI {
class ICurrencyView;
}
namespace Orchardy::Scripts::Rewards {
class ContainerTooltipView;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// The endless reward above the last level: the progress of the current
// endless step, its claim button, and a lock while Deluxe is not owned. The
// lock is decided at the first draw; a Deluxe bought on screen opens it. The
// chest lists the current step's rewards in a tooltip over the window canvas.
//
// Template settings: "claimButton", "progressBarWrapper", "progressFill", "progressText",
// "lock", "progressCounter", "chestButton", "tooltipTarget" (node paths; an empty target
// points at the chest), "tooltipTemplate" (template key).
class SeasonPassProgressCurrencyView;

class SeasonPassEndlessView final : public Core::InnerView<>, public ISeasonPassClaimSource {
public:
    explicit SeasonPassEndlessView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service,
                   std::shared_ptr<platform::scene::TemplateRegistry> templates = nullptr) {
        _service = std::move(service);
        _templates = std::move(templates);
    }

    void Setup() override;
    void UpdateState();
    void PlayUnlock();
    // Opens the list of the current step's rewards; one at a time.
    void ShowRewardsTooltip();
    Rewards::ContainerTooltipView* tooltip() const { return _tooltipOpen.isOpen() ? _tooltip.get() : nullptr; }
    platform::ui::Button* chestButton() const { return _chestButton.get(); }
    // A payout's points flying in: the bar starts at the step's progress and
    // fills as they land, never past the step's points.
    void BeginEndlessGain();
    void UpdateEndlessGain(int landed, float duration);
    // Where the payout's icons land.
    UI::ICurrencyView* progressCurrencyTarget() const;
    int shownGainProgress() const { return _shownGain; }
    RewardPromises Claim() override;
    task::Task<void> PlayClaimed() override;
    platform::Vector2 rewardAnimationSource() override;

    rx::Observable<ISeasonPassClaimSource*> onClaim() const { return _onClaim.AsObservable(); }
    platform::ui::Button* claimButton() const { return _claimButton.get(); }
    bool isLocked() const { return !_unlockAnimated; }

protected:
    void Awake() override;

private:
    void SetLockVisibleOnce(bool locked);

    void ShowProgress(int progress, int step);

    std::string _claimButtonPath, _progressBarWrapperPath, _progressFillPath, _progressTextPath, _lockPath, _progressCounterPath,
        _chestButtonPath, _tooltipTargetPath, _tooltipTemplate;
    platform::scene::Ref<platform::ui::Button> _claimButton, _chestButton;
    platform::scene::Ref<platform::ui::RectTransform> _tooltipTarget;
    platform::scene::Ref<Rewards::ContainerTooltipView> _tooltip;
    Rewards::SingleOpenTooltip _tooltipOpen;
    std::shared_ptr<platform::scene::TemplateRegistry> _templates;
    platform::scene::Ref<platform::scene::Node> _progressBarWrapper, _lock;
    platform::scene::Ref<platform::ui::Image> _progressFill;
    platform::scene::Ref<platform::ui::Text> _progressText;
    platform::scene::Ref<SeasonPassProgressCurrencyView> _progressCounter;
    platform::tween::Tween _gainFill;
    int _gainBase = 0, _shownGain = 0;
    rx::Subject<ISeasonPassClaimSource*> _onClaim;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    bool _lockInitialized = false;
    bool _unlockAnimated = false;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
