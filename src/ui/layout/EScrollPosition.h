#pragma once

namespace Orchardy::Scripts::Core {

// Where a scrolled-to child ends up in the viewport.
enum class EScrollPosition { Top = 0, Center = 1, Bottom = 2 };

} // namespace Orchardy::Scripts::Core
