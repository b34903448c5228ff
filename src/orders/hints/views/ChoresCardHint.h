#pragma once
#include "orders/hints/views/HintView.h"

#include "platform/task/Lifetime.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

namespace platform::ui {
class RectTransform;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}

namespace Orchardy::Scripts::Orders {

class IOrdersPanelView;

// The two hints that point into the chores card of the orders panel: the
// panel snaps to the card once per chore, then the pointer follows its target.
class ChoresCardHint : public HintView {
public:
    using HintView::HintView;

    // Stores the panel and allows one snap for each chore from now on.
    void Setup(IOrdersPanelView* ordersPanelView);
    bool TryShow() override;
    void Hide() override;

protected:
    // Whether the situation holds now.
    virtual bool IsWanted() const = 0;
    // What the pointer is over; null while it does not exist.
    virtual platform::ui::RectTransform* Target() const = 0;
    void Update() override;

    const Progress::IPlayerProgressService* _playerProgress = nullptr;
    IOrdersPanelView* _ordersPanel = nullptr;

private:
    task::Task<void> Showing(task::Lifetime life);
    void Place();

    platform::tween::Tween _snapTween;
    bool _isAlreadySnappedOnce = false;
    bool _isShown = false;
};

} // namespace Orchardy::Scripts::Orders
