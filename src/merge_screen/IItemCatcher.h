#pragma once

namespace Orchardy::Scripts::MergeScreen {

// Marks what a dragged item can be dropped on; the pointer interactions
// report the catcher under the released item.
class IItemCatcher {
public:
    virtual ~IItemCatcher() = default;
};

} // namespace Orchardy::Scripts::MergeScreen
