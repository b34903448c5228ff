#pragma once
#include "ui/widgets/ProgressBar.h"

namespace Orchardy::Scripts::Core {

// Draws the fraction by sliding a fill as wide as its parent in from the
// left: the fill's x anchors are (n - 1, n), so its art is never squashed.
//
// Template settings: those of ProgressBar, and "fill" (path of the fill
// rectangle below the component's node).
class RectProgressBar : public ProgressBar {
public:
    explicit RectProgressBar(platform::scene::ComponentSettings& settings);

    void ApplyFill(float normalized) override;
    platform::ui::RectTransform* fillArea() const override;
    platform::ui::RectTransform* fill() const { return _fill; }

protected:
    void Awake() override;

private:
    std::string _fillPath;
    platform::ui::RectTransform* _fill = nullptr;
};

} // namespace Orchardy::Scripts::Core
