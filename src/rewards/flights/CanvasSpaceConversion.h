#pragma once
#include "platform/math/Vector.h"

namespace platform::render { class OrthographicCamera; }
namespace platform::scene { class Node; }
namespace platform::ui { class Canvas; }

namespace Orchardy::Scripts::Rewards {

// Carries a world position from one canvas tree into another that draws
// through a different camera (a HUD collector seen from a window's animation
// layer): through the screen point both cameras agree on. Between nodes of
// the same root canvas nothing is converted.
class CanvasSpaceConversion {
public:
    CanvasSpaceConversion() = default;
    CanvasSpaceConversion(const platform::render::OrthographicCamera* fromCamera,
                          const platform::render::OrthographicCamera* toCamera);

    static CanvasSpaceConversion Between(const platform::scene::Node* from, const platform::scene::Node* toLayer);
    // Null for an overlay canvas, whose world space is the screen.
    static const platform::render::OrthographicCamera* RenderCamera(const platform::ui::Canvas& canvas);

    bool isNeeded() const { return _isNeeded; }
    platform::Vector2 Convert(platform::Vector2 worldPosition) const;

private:
    bool _isNeeded = false;
    const platform::render::OrthographicCamera* _fromCamera = nullptr;
    const platform::render::OrthographicCamera* _toCamera = nullptr;
};

} // namespace Orchardy::Scripts::Rewards
