#pragma once

namespace platform::scene {
class Node;
}
namespace platform::view {
class Drawable;
}

namespace Orchardy::Scripts::UI {

struct CollectablesTextConfig;

// The "+N" label of a single-icon flight: the text of the icon's first
// child, made as "AmountText" when the icon has none. Shown and styled when
// `collapse` is set, hidden otherwise. `sprite` is the icon's renderer when
// the icon is a sprite in the world (the label then sorts just above it);
// null for an icon in a UI canvas.
void SetupAmountText(platform::scene::Node& icon, const platform::view::Drawable* sprite, int amount, bool collapse,
                     const CollectablesTextConfig& config);

} // namespace Orchardy::Scripts::UI
