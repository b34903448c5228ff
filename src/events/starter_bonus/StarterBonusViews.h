#pragma once
#include "events/starter_bonus/StarterBonusWindowData.h"

#include "ui/badges/BadgeView.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
} // namespace platform::scene
namespace platform::ui {
class Button;
class RectTransform;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core::Audio {
class IHapticService;
}

namespace Orchardy::Scripts::SpecialEvents::StarterBonus {

class IStarterBonusSpecialEvent;

// What the current mission asks.
// Template settings: "closeButton", "okButton", "descriptionText".
class StarterBonusGoalWindow final : public Core::WindowWithCloseButton<StarterBonusGoalWindowData> {
public:
    explicit StarterBonusGoalWindow(platform::scene::ComponentSettings& settings);
    void Setup(const StarterBonusGoalWindowData& data) override;
    platform::ui::Text* descriptionText() const { return _descriptionText.get(); }
    platform::ui::Button* okButton() const { return _okButton.get(); }

protected:
    void Awake() override;

private:
    std::string _okButtonPath, _descriptionTextPath;
    platform::scene::Ref<platform::ui::Button> _okButton;
    platform::scene::Ref<platform::ui::Text> _descriptionText;
};

// The chest the player taps three times; it opens and the window closes so
// the rewards can be shown. Each tap before the last lifts the lid a little
// further and counts the header down.
// Template settings: "continueButton", "tapEffect" (particles), "chestEffect" (an image whose
// alpha is the flash's intensity), "chest", "extraAura" (image), "header" (text), "lid".
class StarterBonusRewardWindow final : public Core::Window<StarterBonusRewardWindowData> {
public:
    static constexpr int TapsRequired = 3;
    static constexpr float _LID_RISE_PER_TAP = 14.f;
    static constexpr float _LID_TILT_PER_TAP = 6.f;
    // "Tap the chest!", then how many taps are left.
    static std::string HeaderFor(int taps);

    explicit StarterBonusRewardWindow(platform::scene::ComponentSettings& settings);
    using Core::Window<StarterBonusRewardWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;

    void Setup(const StarterBonusRewardWindowData& data) override;
    void OnShowed() override;

    int taps() const { return _taps; }
    platform::ui::Button* continueButton() const { return _continueButton.get(); }
    int tapEffectsPlayed() const { return _tapEffectsPlayed; }
    platform::ui::Text* header() const { return _header.get(); }
    platform::ui::RectTransform* lid() const { return _lid.get(); }

protected:
    void Awake() override;

private:
    void OnTap();
    void PlayTapEffect();
    static task::Task<void> Open(platform::scene::Ref<StarterBonusRewardWindow> self);
    task::Task<void> PlayOpenAnimation();
    void SetIntensity(float value);
    task::Task<void> CloseBase() { return Core::Window<StarterBonusRewardWindowData>::CloseWindow(); }

    std::string _continueButtonPath, _tapEffectPath, _chestEffectPath, _chestPath, _auraPath, _headerPath, _lidPath;
    platform::scene::Ref<platform::ui::Text> _header;
    platform::scene::Ref<platform::ui::RectTransform> _lid;
    platform::Vector2 _lidRest{};
    platform::scene::Ref<platform::ui::Button> _continueButton;
    platform::scene::Ref<platform::particles::ParticleSystem> _tapEffect;
    platform::scene::Ref<platform::ui::Image> _chestEffect;
    platform::scene::Ref<platform::scene::Node> _chestTransform;
    platform::scene::Ref<platform::ui::Image> _extraAura;
    std::shared_ptr<Core::Audio::IHapticService> _hapticService;
    int _taps = 0;
    int _tapEffectsPlayed = 0;
    bool _opening = false;
};

// The tower badge while the event runs; a tap queues the current goal.
// Template settings: "button".
class StarterBonusBadge final : public UI::BadgeView {
public:
    explicit StarterBonusBadge(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IStarterBonusSpecialEvent> starterBonus) { _starterBonus = std::move(starterBonus); }
    platform::ui::Button* button() const { return _button.get(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    std::string _buttonPath;
    platform::scene::Ref<platform::ui::Button> _button;
    std::shared_ptr<IStarterBonusSpecialEvent> _starterBonus;
};

bool RegisterStarterBonusComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::SpecialEvents::StarterBonus
