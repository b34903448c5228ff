#pragma once
#include "ui/views/InnerView.h"

#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

// A skip control that asks twice: the first tap widens the button (showing
// its "skip" label), and only a tap after the widening finished skips. This
// keeps a stray tap from skipping a story scene.
//
// Template settings: "button" (path of the button below the component's node;
// empty: a button on the node itself; the widened rect is the button's) and
// "askTwice" (default true; false skips at the first tap, for a control that
// already reads "Skip" and ends nothing the player cannot see again).
class SkipButton : public InnerView<std::function<void()>> {
public:
    static constexpr float _MIN_SKIP_WIDTH = 137;
    static constexpr float _MAX_SKIP_WIDTH = 300;
    static constexpr float kWidenSeconds = 0.125f;

    explicit SkipButton(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup(const std::function<void()>& onSkipCallback) override;

    bool isFirstClick() const { return _isFirstClick; }
    platform::ui::Button* button() const { return _skipButton; }

protected:
    void Awake() override;

private:
    void HandleClick();
    void Widen();

    std::string _buttonPath;
    platform::ui::RectTransform* _buttonRt = nullptr;
    platform::ui::Button* _skipButton = nullptr;
    bool _isFirstClick = true;
    std::function<void()> _onSkipCallback;
    platform::tween::Tween _widening;
};

} // namespace Orchardy::Scripts::Core
