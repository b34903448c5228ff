#pragma once
#include "ui/hud/CurrencyView.h"

namespace Orchardy::Scripts::UI {

// The coin counter; it has no button of its own.
class CurrencyCoinView final : public CurrencyView {
public:
    using CurrencyView::CurrencyView;

protected:
    Rewards::ICurrencyStorage& SelectStorage(Rewards::ICurrencyService& service) const override;
};

} // namespace Orchardy::Scripts::UI
