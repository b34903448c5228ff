#pragma once
#include "orders/hints/views/HintView.h"

namespace Orchardy::Scripts::MergeScreen::Tools {
class IPotTableRenderer;
class IPotTableService;
} // namespace Orchardy::Scripts::MergeScreen::Tools

namespace Orchardy::Scripts::Orders {

class IOrdersService;

// While the pot cells prepare an open order: points at the active pot.
class CookOrderHint : public HintView {
public:
    using HintView::HintView;

    // Without the pot table's renderer there is no pot to point at, and the hint never shows.
    void Construct(const MergeScreen::Tools::IPotTableService* potTableService,
                   MergeScreen::Tools::IPotTableRenderer* potTableRenderer, const IOrdersService* ordersService) {
        _potTableService = potTableService;
        _potTableRenderer = potTableRenderer;
        _ordersService = ordersService;
    }

    bool TryShow() override;
    void Hide() override;

private:
    const MergeScreen::Tools::IPotTableService* _potTableService = nullptr;
    MergeScreen::Tools::IPotTableRenderer* _potTableRenderer = nullptr;
    const IOrdersService* _ordersService = nullptr;
};

} // namespace Orchardy::Scripts::Orders
