#pragma once
#include <string>

namespace platform::scene {
class Node;
}
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Orders {

// The details windows stack their sections from the top of the panel and
// size each one to what it shows; these are the few rect moves they share.
struct DetailsSectionLayout {
    // The section's top edge `top` units below its parent's top.
    static void PlaceAt(platform::scene::Node& section, float top);
    static float HeightOf(const platform::scene::Node& node);
    static void SetHeight(platform::scene::Node& node, float height);
    // Fills the parent's rect.
    static void Stretch(platform::scene::Node& node);
    // The slots of an earlier set-up go before the new ones are made.
    static void DestroyChildren(platform::scene::Node& node);
    // A section sized to its slot container: the container's top offset, its rows and `bottomPadding`.
    static float FitToSlots(platform::scene::Node& section, const platform::ui::RectTransform* container, float bottomPadding);
};

} // namespace Orchardy::Scripts::Orders
