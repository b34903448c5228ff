#pragma once
#include <memory>

namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
}

namespace Orchardy::Scripts::Events::StarlightCup {

// The starlight cup as the merge screen meets it: it watches the orders and
// the field while the screen lives. Absent until the event lands.
class IStarlightCupSpecialEvent {
public:
    virtual ~IStarlightCupSpecialEvent() = default;
    virtual void BindMergeScreen(std::shared_ptr<Orders::IOrdersService> ordersService,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) = 0;
    virtual void UnbindMergeScreen() = 0;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
