#pragma once
#include "ui/hud/CurrencyView.h"

namespace Orchardy::Scripts::UI {

// The gem counter. Its plus button stays unbound until the out-of-gems
// window exists in the game.
class CurrencyGemView final : public CurrencyView {
public:
    using CurrencyView::CurrencyView;

protected:
    Rewards::ICurrencyStorage& SelectStorage(Rewards::ICurrencyService& service) const override;
};

} // namespace Orchardy::Scripts::UI
