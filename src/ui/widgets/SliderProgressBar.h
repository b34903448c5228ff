#pragma once
#include "ui/widgets/ProgressBar.h"

namespace platform::ui {
class Slider;
}

namespace Orchardy::Scripts::Core {

// Draws the fraction as a slider's normalized value.
//
// Template settings: those of ProgressBar, and "progressBar" (path of the
// slider below the component's node; empty: a slider on the node itself).
class SliderProgressBar : public ProgressBar {
public:
    explicit SliderProgressBar(platform::scene::ComponentSettings& settings);

    void ApplyFill(float normalized) override;
    // The parent of the slider's fill when there is one, else the bar's own rect.
    platform::ui::RectTransform* fillArea() const override;
    platform::ui::Slider* slider() const { return _progressBar; }

protected:
    void Awake() override;

private:
    std::string _progressBarPath;
    platform::ui::Slider* _progressBar = nullptr;
};

} // namespace Orchardy::Scripts::Core
