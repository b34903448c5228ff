#pragma once
#include <memory>

namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// The season pass as the merge screen meets it: while the screen lives the
// pass watches its orders and field. Absent until the season pass lands.
class ISeasonPassSpecialEvent {
public:
    virtual ~ISeasonPassSpecialEvent() = default;
    virtual void BindMergeScreen(std::shared_ptr<Orders::IOrdersService> ordersService,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) = 0;
    virtual void UnbindMergeScreen() = 0;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
