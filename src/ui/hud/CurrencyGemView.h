#pragma once
#include "ui/hud/CurrencyView.h"

namespace Orchardy::Scripts::UI {

// The gem counter; its plus button opens the out-of-gems window.
class CurrencyGemView final : public CurrencyView {
public:
    static constexpr const char* kOpenSource = "badge_click";

    using CurrencyView::CurrencyView;

    using CurrencyView::Setup;
    void Setup() override;

protected:
    Rewards::ICurrencyStorage& SelectStorage(Rewards::ICurrencyService& service) const override;
};

} // namespace Orchardy::Scripts::UI
