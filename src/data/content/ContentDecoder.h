#pragma once
#include <functional>
#include <memory>

namespace platform::content {
struct ContentAsset;
}

namespace Orchardy::Scripts::Core {

// Turns a loaded asset's bytes into the object the caller asked for (a view
// template, a config record). Null means the asset is unusable; the load then
// counts as failed for the caller, though it still holds its reference.
template <class T>
using ContentDecoder = std::function<std::shared_ptr<const T>(const platform::content::ContentAsset&)>;

} // namespace Orchardy::Scripts::Core
