#pragma once
#include "platform/math/Vector.h"
#include "platform/task/CancellationToken.h"

#include <functional>

namespace platform::scene { class Node; }

namespace Orchardy::Scripts::UI {

class ICurrencyView;

// One flight request. T is the icon component (a sprite renderer on the
// field, a UI image in windows).
template <typename T>
struct CollectCurrencyAnimationData {
    platform::Vector3 fromPosition;
    ICurrencyView* target = nullptr;
    int amount = 0;
    // Dresses each icon before it shows (sprite, sorting); required.
    std::function<void(T*)> onSetup;
    float spreadFactor = 1.0f;
    float scale = 1.0f;
    // Above 1 the flight is slower.
    float speedMultiplier = 1.0f;
    // Receives each credited portion; may be empty.
    std::function<void(int)> onAdded;
    task::CancellationToken ct = task::CancellationToken::None();
    // Where the icons go; the animator's parent when null or destroyed.
    platform::scene::Node* parent = nullptr;
    float endScale = 2.0f;
    // One icon flies and carries the whole amount.
    bool collapseToSingleIcon = false;
};

} // namespace Orchardy::Scripts::UI
