#pragma once
#include "events/season_pass/views/ISeasonPassClaimSource.h"

#include "ui/views/InnerView.h"

#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::UI {
class ICurrencyView;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// The endless reward above the last level: the progress of the current
// endless step, its claim button, and a lock while Deluxe is not owned. The
// lock is decided at the first draw; a Deluxe bought on screen opens it.
//
// Template settings: "claimButton", "progressBarWrapper", "progressFill", "progressText",
// "lock", "progressCounter" (node paths).
class SeasonPassProgressCurrencyView;

class SeasonPassEndlessView final : public Core::InnerView<>, public ISeasonPassClaimSource {
public:
    explicit SeasonPassEndlessView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service) { _service = std::move(service); }

    void Setup() override;
    void UpdateState();
    void PlayUnlock();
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

    std::string _claimButtonPath, _progressBarWrapperPath, _progressFillPath, _progressTextPath, _lockPath, _progressCounterPath;
    platform::scene::Ref<platform::ui::Button> _claimButton;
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
