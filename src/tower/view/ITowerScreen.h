#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Tower {

class CharacterChoreView;

// The tower screen's heads-up display as the tower view drives it: the
// bubble Willow carries, and hiding and showing the display around a
// framed room.
class ITowerScreen {
public:
    virtual ~ITowerScreen() = default;

    virtual CharacterChoreView* characterChoreView() const = 0;
    virtual task::Task<void> HideUi(task::CancellationToken token) = 0;
    virtual task::Task<void> ShowUi(task::CancellationToken token) = 0;
};

} // namespace Orchardy::Scripts::Tower
