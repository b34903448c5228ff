#pragma once
#include <memory>

namespace Orchardy::Scripts::MergeField {
class BoosterFieldItem;
}

namespace Orchardy::Scripts::Orders {

// The info box of the merge screen while a booster is in use.
class IBoosterInfoBoxView {
public:
    virtual ~IBoosterInfoBoxView() = default;
    // Shows the booster's info: for a brew skipper it follows the active pot,
    // for other boosters the focused item.
    virtual void Setup(const std::shared_ptr<MergeField::BoosterFieldItem>& booster) = 0;
};

} // namespace Orchardy::Scripts::Orders
