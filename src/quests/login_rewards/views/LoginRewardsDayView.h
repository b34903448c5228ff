#pragma once
#include "quests/tables/LoginRewardsConfig.h"

#include "ui/views/InnerView.h"

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {
class MaterialInstance;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Quests {

// One day card of the login row: locked, claimable (a sticker over it that
// breathes) or claimed. The claim peels the sticker off and shows the rewards.
//
// Template settings (paths below the card): "rewardViews" (list of reward slots), "claimButton" (empty: the card's own button),
// "lockedGroup", "rewardsGroup" (canvas groups), "checkmark", "cover", "flap" (images; the cover
// and the flap carry "UI/Peel" materials), "dayText", and "animDuration" (0.5), "startAngle" (185),
// "fadeDuration" (0.5), "fadeDelay" (0.25).
class LoginRewardsDayView final : public Core::InnerView<LoginRewardsDayData> {
public:
    static constexpr float _SQRT_2 = 1.4142135f;

    explicit LoginRewardsDayView(platform::scene::ComponentSettings& settings);
    ~LoginRewardsDayView() override;

    void Setup(const LoginRewardsDayData& data) override;
    void Reset();
    void SetClaimed();
    void SetClaimable();
    platform::tween::Sequence PlayClaimAnimation();

    rx::Observable<rx::Unit> onClaim() const;
    const std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>& rewardViews() const { return _rewardViews; }
    platform::ui::Button* claimButton() const { return _claimButton.get(); }
    float peelProgress() const { return _peelProgress; }
    float peelAngle() const { return _peelAngle; }
    bool isCheckmarkShown() const;
    bool isBreathing() const { return _breathTween.IsActive(); }

    void SetPeelProgress(float value);
    void SetPeelAngle(float angle);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlaceFlap();
    void SetStickerMaterials(bool on);
    void KillBreath();

    std::vector<std::string> _rewardViewPaths;
    std::string _claimButtonPath, _lockedPath, _rewardsPath, _checkmarkPath, _coverPath, _flapPath, _dayTextPath;
    float _animDuration, _startAngle, _fadeDuration, _fadeDelay;

    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _rewardViews;
    platform::scene::Ref<platform::ui::Button> _claimButton;
    platform::scene::Ref<platform::ui::CanvasGroup> _lockedCg, _rewardsCg;
    platform::scene::Ref<platform::ui::Image> _checkmark, _cover, _flap;
    platform::scene::Ref<platform::ui::Graphic> _dayText;
    std::shared_ptr<platform::render::MaterialInstance> _coverMaterial, _flapMaterial;
    std::optional<rx::Subject<rx::Unit>> _onClaim;
    platform::tween::Tween _breathTween;
    float _peelProgress = 0;
    float _peelAngle = 0;
};

} // namespace Orchardy::Scripts::Quests
