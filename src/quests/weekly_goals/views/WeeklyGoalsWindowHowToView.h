#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
} // namespace platform::ui

namespace Orchardy::Scripts::Quests {

// How the week works: the panel the star progress opens, hidden by its close button.
//
// Template settings: "wrapper" (a CanvasGroup), "closeButton" (node paths), "hints" (array of node paths).
class WeeklyGoalsWindowHowToView final : public Core::InnerView<> {
public:
    static constexpr float kDuration = 0.25f;

    explicit WeeklyGoalsWindowHowToView(platform::scene::ComponentSettings& settings);

    void Setup() override;
    void Reveal();
    void HideAnimated();

protected:
    void Awake() override;

private:
    std::string _wrapperPath, _closeButtonPath;
    std::vector<std::string> _hintPaths;
    platform::scene::Ref<platform::ui::CanvasGroup> _wrapper;
    platform::scene::Ref<platform::ui::Button> _closeButton;
    std::vector<platform::scene::Node*> _hints;
};

} // namespace Orchardy::Scripts::Quests
