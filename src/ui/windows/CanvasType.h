#pragma once

namespace Orchardy::Scripts::Core {

// The canvas a window is placed on.
enum class CanvasType { Window = 0 };

} // namespace Orchardy::Scripts::Core
