#pragma once
#include <string_view>

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::Story {

// The first active object, in any loaded scene of `anyNode`'s game, named
// `nameOrPath` or reached by that "/"-separated path of names; null for an
// empty name or when none is active.
platform::scene::Node* FindActiveObject(const platform::scene::Node& anyNode, std::string_view nameOrPath);

} // namespace Orchardy::Scripts::Story
