#pragma once

namespace Orchardy::Scripts::Core {

// The model of a tab button: the index of its page in the window's page list.
struct ITabButtonViewData {
    int tabIndex = 0;
};

} // namespace Orchardy::Scripts::Core
