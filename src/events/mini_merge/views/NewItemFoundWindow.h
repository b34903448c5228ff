#pragma once
#include "events/mini_merge/overlay/NewItemFoundWindowData.h"
#include "ui/windows/Window.h"

#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

#include <array>
#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Celebrates a board item seen for the first time: its icon, its name with
// its level, confetti and a fanfare while the parts fade in one after another.
// The continue button ignores presses in the first second; the first press
// after that hurries the reveal to its end, the next one closes the window.
//
// Template settings (paths): "itemIcon", "itemTitle", "continueButton",
// "itemCanvasGroup", "headerCanvasGroup", "subHeaderCanvasGroup",
// "backgroundCanvasGroup", "confettiParticleSystem".
class NewItemFoundWindow final : public Core::Window<NewItemFoundWindowData> {
public:
    static constexpr const char* kTitleFormat = "{0} ({1} {2})";
    static constexpr float kContinueDelaySeconds = 1;
    static constexpr double kContinueThrottleSeconds = 0.2;

    explicit NewItemFoundWindow(platform::scene::ComponentSettings& settings);
    ~NewItemFoundWindow() override;

    using Core::Window<NewItemFoundWindowData>::Construct;
    void Setup(const NewItemFoundWindowData& data) override;
    task::Task<void> OnSetupDone() override;
    void OnShowed() override;

    // The title line of an item: its name, then the level word and number in parentheses.
    static std::string FormatTitle(const Orchardy::Scripts::MiniMerge::MiniMergeItemConfig& item);

    platform::ui::Button* continueButton() const { return _continueButton.get(); }
    platform::ui::Image* itemIcon() const { return _itemIcon.get(); }
    platform::ui::Text* itemTitle() const { return _itemTitle.get(); }
    platform::particles::ParticleSystem* confetti() const { return _confettiParticleSystem.get(); }
    // The reveal, while it runs.
    bool isShowPlaying() const { return _showSequence.IsActive() && _showSequence.IsPlaying(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum Group { kItem, kHeader, kSubHeader, kBackground, kGroupCount };

    void OnContinue();

    std::string _iconPath, _titlePath, _continueButtonPath, _confettiPath;
    std::array<std::string, kGroupCount> _groupPaths;
    platform::scene::Ref<platform::ui::Image> _itemIcon;
    platform::scene::Ref<platform::ui::Text> _itemTitle;
    platform::scene::Ref<platform::ui::Button> _continueButton;
    std::array<platform::scene::Ref<platform::ui::CanvasGroup>, kGroupCount> _groups;
    platform::scene::Ref<platform::particles::ParticleSystem> _confettiParticleSystem;
    platform::tween::Sequence _showSequence;
    platform::tween::Sequence _continueDelay;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
