#pragma once
#include <memory>

namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
}

namespace Orchardy::Scripts::Events::HatTrick {

// The hat-trick event as the merge screen meets it: it watches the field and
// the orders while the screen lives. Absent until the event lands.
class IHatTrickSpecialEvent {
public:
    virtual ~IHatTrickSpecialEvent() = default;
    virtual void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                                 std::shared_ptr<Orders::IOrdersService> ordersService) = 0;
    virtual void UnbindMergeScreen() = 0;
};

} // namespace Orchardy::Scripts::Events::HatTrick
