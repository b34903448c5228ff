#pragma once

namespace platform::scene {
class Component;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::Story {

// Whether taps reach the interface under `node` through a receiver of its own.
bool HasCanvasHits(const platform::scene::Node& node);
// Gives `node` a receiver of its own (and a canvas when it has none) so a
// raised control answers taps above the tutorial's blocker.
platform::scene::Component* AddCanvasHits(platform::scene::Node& node);

} // namespace Orchardy::Scripts::Story
