#pragma once
#include "platform/math/Vector.h"

namespace platform::scene { class Node; }

namespace Orchardy::Scripts::UI {

// A counter that flying rewards aim at (currency and experience counters).
class ICurrencyView {
public:
    virtual ~ICurrencyView() = default;
    // The node icons fly to. Once it is destroyed the counter counts as gone.
    virtual platform::scene::Node* animationAnchor() const = 0;
    // World point the icons land on: the centre of the anchor's world rect
    // (its position when it has no rect) unless the view knows better.
    virtual platform::Vector2 GetCenter() const;
    // The counter's reaction to one arriving icon.
    virtual void PlayOnCollectAnimation() = 0;
};

} // namespace Orchardy::Scripts::UI
