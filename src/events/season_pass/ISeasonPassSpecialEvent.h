#pragma once
#include "platform/task/Task.h"

#include <memory>
#include <stdexcept>
#include <string>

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
    // Opens the main window outside the presentation queue; done at once when
    // it is already listed. Added after the first members, so a double that
    // does not need it inherits a body that throws.
    virtual task::Task<void> ShowMainWindowDirect(const std::string& source) {
        (void)source;
        throw std::logic_error("this season pass has no 'ShowMainWindowDirect'");
    }
};

} // namespace Orchardy::Scripts::Events::SeasonPass
