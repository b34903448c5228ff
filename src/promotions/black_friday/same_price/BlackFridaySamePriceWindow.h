/*
 * Declares a window whose look follows from one number, the count of bought steps kept by the
 * service; the window itself holds only references, cached looks, animation handles and a flag for
 * the running purchase. The constructor's paths become Refs in Awake, and the per-step lists share
 * one zero-based step index. The private coroutines are static and take a Ref, so a wait can
 * outlast the window.
 */
#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"
#include "promotions/black_friday/IBlackFridayPromotionService.h"
#include "promotions/black_friday/same_price/BlackFridaySamePrice.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace platform::render {
class MaterialInstance;
struct Sprite;
} // namespace platform::render
namespace platform::scene {
class ComponentSettings;
}
namespace platform::skeleton {
class SkeletonGraphic;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class RewardViewHolder;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Shop {
class IPurchaseService;
}
namespace Orchardy::Scripts::UI {
class AnimatedLockView;
class AutoShowCurrencyBarView;
} // namespace Orchardy::Scripts::UI

namespace Orchardy::Scripts::Promotions {

// Sells the open same-price offer's three steps: bought columns dimmed and
// ticked, the step to buy lit, later ones locked. A purchase flies its
// column's rewards to the bar and unlocks the next step; the shopkeeper
// greets the player when the window shows.
//
// Template settings (paths): "closeButton", "timer", "currencyBar", "characterAnimation" (a SkeletonGraphic),
// "rewardsGroup", "step1Rewards", "step2Rewards", "step3Rewards" (lists of holders), "buyButtons",
// "buyButtonGlows", "prices", "locks" (lists of three); sprites "activeButton", "lockedButton";
// "shineShader" (default "UI/ShineSweep").
class BlackFridaySamePriceWindow final : public Core::WindowWithCloseButton<BlackFridaySamePriceWindowData> {
public:
    // The intro plays once per showing and the idle animation loops after it; both are looked up
    // by name in the character's skeleton.
    static constexpr const char* _INTRO_ANIMATION = "start";
    static constexpr const char* _IDLE_ANIMATION = "idle";
    // Must agree with the array sizes of _stepRewardPaths and _stepRewards, which are indexed up
    // to this bound.
    static constexpr int _STEPS = 3;
    static constexpr float _BOUGHT_ALPHA = 0.45f;
    // Tick nodes must carry exactly this name and be direct children of a reward holder or a buy
    // button.
    static constexpr const char* _CHECK_MARK = "CheckMark";

    explicit BlackFridaySamePriceWindow(platform::scene::ComponentSettings& settings);
    ~BlackFridaySamePriceWindow() override;

    using Core::WindowWithCloseButton<BlackFridaySamePriceWindowData>::Construct;
    // The using line above keeps the base class's Construct overloads visible, which the ones
    // declared here would otherwise hide.
    void Construct(di::Resolver& resolver) override;
    // A null purchaseService leaves the price texts as they are, and a null rewardsPresenter
    // grants rewards without a flight.
    void Construct(std::shared_ptr<IBlackFridayPromotionService> service, std::shared_ptr<Shop::IPurchaseService> purchaseService,
                   std::shared_ptr<Rewards::IRewardPresentationService> rewardsPresenter);

    void Setup(const BlackFridaySamePriceWindowData& data) override;
    task::Task<void> OnSetupDone() override;

    // Null when the step is out of range or the template has no such button.
    platform::ui::Button* buyButton(int step) const;
    platform::ui::Text* price(int step) const;
    platform::ui::Button* closeButtonView() const { return closeButton(); }
    // True from an accepted click until the purchase and its animations are over; further clicks
    // are ignored meanwhile.
    bool isFlowRunning() const { return _isFlowRunning; }
    // Whether button `step` wears the lit look.
    bool isButtonActive(int step) const;
    bool isButtonTicked(int step) const;
    bool isLocked(int step) const;
    // Gives 0.45 for a bought column and 1 for one not yet bought, with values in between while it
    // fades.
    float ColumnAlpha(int step) const;

protected:
    void Awake() override;

private:
    void SetButtonStyle(int step, bool isActive);
    void SetupButtons(int step);
    void StartShine();
    void StopShine();
    void PlayColumnBought(int step);
    std::vector<Rewards::RewardViewHolder*> ActiveHolders(int step) const;
    static platform::ui::CanvasGroup* GroupOf(Rewards::RewardViewHolder& holder);
    static platform::scene::Node* CheckMarkOf(platform::scene::Node& node);
    static task::Task<void> AfterSetup(platform::scene::Ref<BlackFridaySamePriceWindow> self, task::Task<void> appear);
    static task::Task<void> BuyFlow(platform::scene::Ref<BlackFridaySamePriceWindow> self,
                                    std::shared_ptr<IBlackFridayPromotionService> service, int step, std::string source);
    static task::Task<void> GrantFromColumn(platform::scene::Ref<BlackFridaySamePriceWindow> self, int step,
                                            BlackFridaySamePrice::Promises promises);
    static task::Task<void> PlayStepUnlock(platform::scene::Ref<BlackFridaySamePriceWindow> self, int step);

    std::string _timerPath, _currencyBarPath, _characterPath, _rewardsGroupPath, _activeButtonName, _lockedButtonName, _shineShader;
    std::array<std::vector<std::string>, 3> _stepRewardPaths;
    std::vector<std::string> _buyButtonPaths, _glowPaths, _pricePaths, _lockPaths;
    platform::scene::Ref<Core::TimerView> _timer;
    platform::scene::Ref<UI::AutoShowCurrencyBarView> _currencyBar;
    platform::scene::Ref<platform::skeleton::SkeletonGraphic> _characterAnimation;
    platform::scene::Ref<platform::ui::CanvasGroup> _rewardsGroup;
    std::array<std::vector<platform::scene::Ref<Rewards::RewardViewHolder>>, 3> _stepRewards;
    std::vector<platform::scene::Ref<platform::ui::Button>> _buyButtons;
    // The images are found at the same paths as _buyButtons; the glows have a path list of their
    // own.
    std::vector<platform::scene::Ref<platform::ui::Image>> _buyButtonImages, _buyButtonGlows;
    std::vector<platform::scene::Ref<platform::ui::Text>> _prices;
    std::vector<platform::scene::Ref<UI::AnimatedLockView>> _locks;
    // The last lock state asked for, one entry per lock; it can run ahead of the lock's animation.
    std::vector<bool> _lockShown;
    // Looked up by name in Setup and kept for later setups; null until then or when the sprite is
    // not found.
    const platform::render::Sprite* _activeButton = nullptr;
    const platform::render::Sprite* _lockedButton = nullptr;
    // Shared with the lit button's image, so a sweep started here shows on that button.
    std::shared_ptr<platform::render::MaterialInstance> _shineInstance;
    std::shared_ptr<IBlackFridayPromotionService> _service;
    std::shared_ptr<Shop::IPurchaseService> _purchaseService;
    std::shared_ptr<Rewards::IRewardPresentationService> _rewardsPresenter;
    // Replaced by Setup and passed on with the purchase as its source.
    std::string _openSource = "unknown";
    bool _isFlowRunning = false;
    // Handles to the latest bought-column and unlock animations; a new run replaces the old
    // handle.
    platform::tween::Sequence _pops, _unlock;
    // Holds the button clicks and the offer flag, and is emptied at the start of each Setup.
    rx::CompositeDisposable _setupSubscriptions;
};

} // namespace Orchardy::Scripts::Promotions
