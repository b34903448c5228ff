/*
 * Reads and writes a node's x and y as a plane point, carrying its current z through each write
 * unchanged.
 */
#include "merge_screen/views/Behaviour2D.h"

#include "platform/scene/Node.h"

namespace Orchardy::Scripts::MergeScreen {

platform::Vector2 Behaviour2D::position2d() const {
    const auto p = node().position();
    return {p.x, p.y};
}

void Behaviour2D::position2d(platform::Vector2 value) {
    const auto p = node().position();
    node().setPosition({value.x, value.y, p.z});
}

} // namespace Orchardy::Scripts::MergeScreen
