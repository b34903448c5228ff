#pragma once
#include "events/hat_trick/HatTrickWindowData.h"

#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class RectTransform;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Events::HatTrick {

class IHatTrickSpecialEvent;
class HatTrickStageTierView;

// The hat stack with one tier per stage, the grand prize and the live
// stage's countdown. The first time a run opens it the player starts the
// event, or leaves the intro by its close; after a delivered stage its tier is ticked off and the next one
// unlocks; after the fifth the prize is celebrated before it is paid.
//
// Template settings (node paths): "closeButton", "activationOverlay",
// "goButton", "hats", "hatsOverlay", "tiers" (list, one per stage),
// "grandPrizeLabel", "grandPrizeGroup", "grandPrize" (a RewardViewHolder),
// "confetti" (may be empty), "timerRoot", "timer" (a TimerView).
class HatTrickMainWindow final : public Core::WindowWithCloseButton<HatTrickMainWindowData> {
public:
    static constexpr float _HATS_LOWERED_OFFSET = -380;
    static constexpr float _HATS_LOWERED_SCALE = 0.92f;
    static constexpr float _HATS_OVERLAY_REST_ALPHA = 0.3f;

    explicit HatTrickMainWindow(platform::scene::ComponentSettings& settings);

    using Core::WindowWithCloseButton<HatTrickMainWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IHatTrickSpecialEvent> service) { _service = std::move(service); }

    void Setup(const HatTrickMainWindowData& data) override;
    task::Task<void> OnSetupDone() override;
    void OnWindowClose() override;

    // The scale that squashes by s: narrower and taller above 1, wider and flatter below.
    static platform::Vector3 Squash(float s) { return {1 / s, s, 1}; }

    bool isFlowRunning() const { return _isFlowRunning; }
    platform::ui::Button* goButton() const { return _goButton.get(); }
    platform::ui::Button* close() const { return closeButton(); }
    platform::ui::RectTransform* hats() const { return _hats.get(); }
    platform::ui::CanvasGroup* activationOverlay() const { return _activationOverlay.get(); }
    platform::ui::CanvasGroup* timerRoot() const { return _timerRoot.get(); }
    platform::ui::CanvasGroup* grandPrizeLabel() const { return _grandPrizeLabel.get(); }
    HatTrickStageTierView* tier(size_t index) const;
    size_t tierCount() const { return _tiers.size(); }
    platform::Vector2 hatsRestPosition() const { return _hatsRestPosition; }

protected:
    void Awake() override;

private:
    bool IsIntroOver() const;
    void SetupActivationState();
    void SetupStackState();
    void HandleStart();
    void ShowCloseButton(bool shown);
    task::Task<void> RunActivation();
    task::Task<void> RunTransition();
    task::Task<void> PlayGrandPrize();
    task::Task<void> AppearAfter(HatTrickStageTierView* tier, int delayMilliseconds);

    std::string _activationOverlayPath, _goButtonPath, _hatsPath, _hatsOverlayPath, _grandPrizeLabelPath, _grandPrizeGroupPath,
        _grandPrizePath, _confettiPath, _timerRootPath, _timerPath;
    std::vector<std::string> _tierPaths;
    platform::scene::Ref<platform::ui::CanvasGroup> _activationOverlay, _hatsOverlay, _grandPrizeLabel, _timerRoot;
    platform::scene::Ref<platform::ui::Button> _goButton;
    platform::scene::Ref<platform::ui::RectTransform> _hats, _grandPrizeGroup;
    std::vector<platform::scene::Ref<HatTrickStageTierView>> _tiers;
    platform::scene::Ref<Rewards::RewardViewHolder> _grandPrize;
    platform::scene::Ref<platform::particles::ParticleSystem> _confetti;
    platform::scene::Ref<Core::TimerView> _timer;

    std::shared_ptr<IHatTrickSpecialEvent> _service;
    bool _isFlowRunning = false;
    platform::Vector2 _hatsRestPosition{};
    platform::Vector2 _grandPrizeLabelPlace{};
};

} // namespace Orchardy::Scripts::Events::HatTrick
