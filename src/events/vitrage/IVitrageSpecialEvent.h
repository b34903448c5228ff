#pragma once
#include <memory>

namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::Orders {
class IItemStorageService;
class IOrdersService;
}

namespace Orchardy::Scripts::Events::Vitrage {

// The vitrage event as the merge screen meets it: it watches the field, the
// storage and the orders while the screen lives. Absent until the event lands.
class IVitrageSpecialEvent {
public:
    virtual ~IVitrageSpecialEvent() = default;
    virtual void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService,
                                 std::shared_ptr<Orders::IItemStorageService> itemStorageService,
                                 std::shared_ptr<Orders::IOrdersService> ordersService) = 0;
    virtual void UnbindMergeScreen() = 0;
};

} // namespace Orchardy::Scripts::Events::Vitrage
