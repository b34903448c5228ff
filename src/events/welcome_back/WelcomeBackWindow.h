#pragma once
#include "events/welcome_back/WelcomeBackWindowData.h"

#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"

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
class Button;
class CanvasGroup;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class OnGrantRewardViewHolder;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::SpecialEvents::WelcomeBack {

class WelcomeBackService;

// The pending tier's rewards, revealed one after another; one tap of the
// claim button claims them, closes, flies them and grants them, and only then
// lets the welcome-back event end. There is no close button.
//
// Template settings: "interactableContent" and the window's animations, "rewardViews" (slot paths),
// "claimButton", "confetti" (particle system), "decoGroup" (canvas group).
class WelcomeBackWindow final : public Core::Window<WelcomeBackWindowData> {
public:
    static constexpr float _MAX_REVEAL_DELAY = 0.15f;

    explicit WelcomeBackWindow(platform::scene::ComponentSettings& settings);

    using Core::Window<WelcomeBackWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<WelcomeBackService> service, std::shared_ptr<Rewards::IRewardPresentationService> presenter);

    void Setup(const WelcomeBackWindowData& data) override;
    void OnSetupPrepare() override;
    task::Task<void> OnSetupDone() override;
    void OnShowed() override;
    task::Task<void> CloseWindow() override;

    int shownRewards() const { return _shownRewards; }
    const std::vector<platform::scene::Ref<Rewards::OnGrantRewardViewHolder>>& rewardViews() const { return _rewardViews; }
    platform::ui::Button* claimButton() const { return _claimButton.get(); }

protected:
    void Awake() override;

private:
    static task::Task<void> Reveal(platform::scene::Ref<WelcomeBackWindow> self);
    static task::Task<void> ClaimFlow(platform::scene::Ref<WelcomeBackWindow> self, std::shared_ptr<WelcomeBackService> service,
                                      std::shared_ptr<Rewards::IRewardPresentationService> presenter);
    task::Task<void> CloseBase() { return Core::Window<WelcomeBackWindowData>::CloseWindow(); }

    std::vector<std::string> _rewardViewPaths;
    std::string _claimButtonPath, _confettiPath, _decoGroupPath;
    std::vector<platform::scene::Ref<Rewards::OnGrantRewardViewHolder>> _rewardViews;
    platform::scene::Ref<platform::ui::Button> _claimButton;
    platform::scene::Ref<platform::particles::ParticleSystem> _confettiPs;
    platform::scene::Ref<platform::ui::CanvasGroup> _decoGroup;
    int _shownRewards = 0;
    std::shared_ptr<WelcomeBackService> _welcomeBackService;
    std::shared_ptr<Rewards::IRewardPresentationService> _rewardsPresenterService;
};

bool RegisterWelcomeBackComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::SpecialEvents::WelcomeBack
