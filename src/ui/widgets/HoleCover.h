#pragma once
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Core {

// An opaque cover with a hole: four panels are kept on the four sides of
// whichever of its masks is active, so the scene shows only inside that
// mask's rectangle, and a mask that grows reads as a hole opening in the
// cover. With no mask active the panels cover everything. The renderer has no
// inverted masks; this is how the transition screen's masks open.
//
// Template settings: "masks" (paths of the mask nodes below this node, the
// first active one counts), "left", "right", "bottom", "top" (paths of the
// four panels below this node, each with a RectTransform). The node itself
// is the covered area.
class HoleCover : public platform::scene::Component {
public:
    explicit HoleCover(platform::scene::ComponentSettings& settings);

    // Places the panels for the masks as they are now; LateUpdate does it every frame.
    void Refresh();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // The active mask's rectangle in this node's space, clipped to it; none without an active mask.
    bool ActiveHole(const platform::Rect& area, platform::Rect& hole) const;

    std::vector<std::string> _maskPaths;
    std::string _leftPath, _rightPath, _bottomPath, _topPath;
    std::vector<platform::scene::Node*> _masks;
    platform::ui::RectTransform* _left = nullptr;
    platform::ui::RectTransform* _right = nullptr;
    platform::ui::RectTransform* _bottom = nullptr;
    platform::ui::RectTransform* _top = nullptr;
};

} // namespace Orchardy::Scripts::Core
