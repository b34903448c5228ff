#pragma once
#include "ui/collect/ICurrencyView.h"
#include "ui/views/InnerView.h"

#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui
namespace platform::particles {
class ParticleSystem;
}

namespace Orchardy::Scripts::Quests {

// The week's token counter in the window: the tokens of a claim fly into it
// and it counts up as each portion lands, punching its amount and icon.
//
// Template settings (paths below the component's node): "amountText" (Text),
// "icon" (Image), "collectEffect" (ParticleSystem, optional), "animationAnchor"
// (empty: the icon, else the node itself).
class WeeklyGoalsTokenView final : public Core::InnerView<>, public UI::ICurrencyView {
public:
    static constexpr float kPunchScale = 0.5f;
    static constexpr float kPunchDuration = 0.2f;

    explicit WeeklyGoalsTokenView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    // Shows the count at once, dropping whatever was still counting up.
    void Setup(int tokens);
    // A landed portion of a flight.
    void AddToShown(int tokens);
    int shownTokens() const { return _shown; }

    platform::scene::Node* animationAnchor() const override;
    // A landing during a running punch leaves that punch alone, so a burst of
    // icons reads as one landing per punch.
    void PlayOnCollectAnimation() override;

    platform::ui::Text* amountText() const { return _amountText; }
    platform::ui::Image* icon() const { return _icon; }
    bool isAmountPunching() const { return _amountPunch.IsActive(); }
    bool isIconPunching() const { return _iconPunch.IsActive(); }

protected:
    void Awake() override;

private:
    void Render();

    std::string _amountTextPath, _iconPath, _effectPath, _anchorPath;
    platform::ui::Text* _amountText = nullptr;
    platform::ui::Image* _icon = nullptr;
    platform::particles::ParticleSystem* _effect = nullptr;
    platform::scene::Node* _anchor = nullptr;
    platform::tween::Tween _amountPunch, _iconPunch;
    int _shown = 0;
};

} // namespace Orchardy::Scripts::Quests
