#pragma once
#include "quests/login_rewards/ILoginRewardsService.h"
#include "quests/login_rewards/LoginRewardsWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Text;
}
namespace Orchardy::Scripts::Core {
class ProgressBar;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
}

namespace Orchardy::Scripts::Quests {

class LoginRewardsDayView;
class LoginRewardsMilestoneView;

// The row of seven day cards, the milestone track with its bar and the count
// of claimed days. Today's card peels off on a tap (or on the story's claim),
// its rewards fly out, the counter and the bar move on and a reached
// milestone's chest shakes before its reward is granted. Closing with today
// unclaimed claims it first.
//
// Template settings: "closeButton", "interactableContent" and the window's animations,
// "totalDaysCounter" (text), "dayViews" and "milestoneViews" (lists of paths),
// "milestoneProgressBar", "hintVfx", "confetti" (particle systems).
class LoginRewardsWindow final : public Core::WindowWithCloseButton<LoginRewardsWindowData> {
public:
    static constexpr float _PROGRESS_BAR_DURATION = 0.5f;
    static constexpr int kCloseAfterClaimMilliseconds = 350;

    explicit LoginRewardsWindow(platform::scene::ComponentSettings& settings);
    ~LoginRewardsWindow() override;

    using Core::WindowWithCloseButton<LoginRewardsWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ILoginRewardsService> loginRewards,
                   std::shared_ptr<Rewards::IRewardPresentationService> presenter);

    void Setup(const LoginRewardsWindowData& data) override;
    void OnShowed() override;
    task::Task<void> CloseWindow() override;

    const std::vector<platform::scene::Ref<LoginRewardsDayView>>& dayViews() const { return _dayViews; }
    const std::vector<platform::scene::Ref<LoginRewardsMilestoneView>>& milestoneViews() const { return _milestoneViews; }
    LoginRewardsDayView* todayView() const;
    platform::ui::Button* closeButtonForTests() const { return closeButton(); }
    platform::ui::Text* totalDaysCounter() const { return _totalDaysCounter.get(); }
    Core::ProgressBar* milestoneProgressBar() const { return _milestoneProgressBar.get(); }
    // Where the hint sits: the card it is under, or null while it is not played.
    LoginRewardsDayView* hintedDay() const { return _hintedDay.get(); }
    bool isClaimRunning() const { return _isClaimRunning; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshState();
    void SetupDays();
    void SetupMilestones();
    void SetupProgressBar();
    void SetupMilestoneCounter();
    void SetupHint(LoginRewardsDayView* target);
    void StopHint();
    void SetCloseInteractable(bool interactable);
    void BeginClaim();

    static task::Task<void> ClaimToday(platform::scene::Ref<LoginRewardsWindow> self);
    static task::Task<void> HandleClaimRequest(platform::scene::Ref<LoginRewardsWindow> self, ClaimRequest request);
    static task::Task<void> PlayClaim(platform::scene::Ref<LoginRewardsWindow> self, LoginRewardsClaim claim, bool isEnqueue);
    static task::Task<void> PlayGrantSequence(platform::scene::Ref<LoginRewardsWindow> self,
                                              platform::scene::Ref<LoginRewardsDayView> todayView, LoginRewardsClaim claim,
                                              bool isEnqueue);
    static task::Task<void> PlayProgressBar(platform::scene::Ref<LoginRewardsWindow> self);
    task::Task<void> CloseBase() { return Core::WindowWithCloseButton<LoginRewardsWindowData>::CloseWindow(); }

    std::string _totalDaysCounterPath, _progressBarPath, _hintVfxPath, _confettiPath;
    std::vector<std::string> _dayViewPaths, _milestoneViewPaths;
    platform::scene::Ref<platform::ui::Text> _totalDaysCounter;
    std::vector<platform::scene::Ref<LoginRewardsDayView>> _dayViews;
    std::vector<platform::scene::Ref<LoginRewardsMilestoneView>> _milestoneViews;
    platform::scene::Ref<Core::ProgressBar> _milestoneProgressBar;
    platform::scene::Ref<platform::particles::ParticleSystem> _hintVfx, _confettiPs;
    platform::scene::Ref<LoginRewardsDayView> _hintedDay;
    std::map<int, platform::scene::Ref<LoginRewardsMilestoneView>> _milestoneViewLookup;
    std::shared_ptr<ILoginRewardsService> _loginRewardsService;
    std::shared_ptr<Rewards::IRewardPresentationService> _rewardsPresenterService;
    rx::Disposable _forceRefreshSub, _dayClaimSub, _claimRequestSub;
    bool _isClaimRunning = false;
};

bool RegisterLoginRewardsComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Quests
