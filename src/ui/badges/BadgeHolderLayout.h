#pragma once
#include "platform/math/Vector.h"
#include "platform/ui/LayoutGroup.h"

#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::UI {

// Places a badge holder's badges inside the holder's own rect, however many
// areas register there. Badges stack in a column from the aligned corner; one
// that would cross the bottom starts the next column, inwards from the aligned
// side. When even "maxColumns" columns do not hold them, every badge shrinks by
// one factor, just enough to fit, so a full holder never spills onto the
// buttons around it. Badges keep their own sizes otherwise.
// Template settings: "spacing" ([x, y]), "maxColumns" (at least 1), plus
// "padding" and "childAlignment".
class BadgeHolderLayout : public platform::ui::LayoutGroup {
public:
    struct Arrangement {
        float scale = 1;
        int columns = 0;
        // Each badge's top-left corner, in from the area's top-left (y grows downwards), scaled size included.
        std::vector<platform::Vector2> topLeft;
    };

    BadgeHolderLayout() = default;
    explicit BadgeHolderLayout(platform::scene::ComponentSettings& settings);

    platform::Vector2 spacing{0, 0};
    int maxColumns = 1;

    // The placement of badges of these sizes, in order, in an area of this size.
    Arrangement Arrange(const std::vector<platform::Vector2>& sizes, platform::Vector2 area) const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override;
};

} // namespace Orchardy::Scripts::UI
