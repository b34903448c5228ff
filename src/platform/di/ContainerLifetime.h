#pragma once
#include <functional>

namespace di {

class Container;

// Runs `callback` once, when `container` is destroyed: for whoever keeps a
// plain pointer to a container outside its owner (a static slot), so that
// pointer never outlives it. Main thread only, like the container.
void OnContainerDestroyed(const Container& container, std::function<void()> callback);

} // namespace di
