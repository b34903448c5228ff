#pragma once
#include "platform/scene/Node.h"

#include <string_view>

namespace platform::scene {

// The component of type T on the node at `path` below `root`; null for an
// empty path, a path that names no node, or a node without one. Views read
// their templates' optional parts this way.
template <class T>
T* FindComponentAt(const Node& root, std::string_view path) {
    if (path.empty()) return nullptr;
    Node* node = root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace platform::scene
