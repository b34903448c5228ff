#pragma once
#include "ui/hud/CurrencyView.h"

namespace Orchardy::Scripts::Promotions {
class IOutOfEnergyWindowOpener;
}

namespace Orchardy::Scripts::UI {

// The energy counter with its refill countdown: "FULL" while the storage is
// full, otherwise the time to the next unit. A spend from full leaves "FULL"
// up until the countdown's next tick rather than flashing an empty text.
//
// Template setting (besides the counter's): "timerText" (path of a Text, optional).
// The plus button opens the out-of-energy window with the source "top_panel".
class CurrencyEnergyView final : public CurrencyView {
public:
    static constexpr const char* kFullText = "FULL";
    static constexpr const char* kOpenSource = "top_panel";

    explicit CurrencyEnergyView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Rewards::ICurrencyService> currencyService,
                   std::shared_ptr<Promotions::IOutOfEnergyWindowOpener> outOfEnergyWindow);

    using CurrencyView::Setup;
    void Setup() override;

    platform::ui::Text* timerText() const { return _timerText; }

protected:
    void Awake() override;
    Rewards::ICurrencyStorage& SelectStorage(Rewards::ICurrencyService& service) const override;

private:
    void SetupTimer();

    std::string _timerTextPath;
    platform::ui::Text* _timerText = nullptr;
    std::shared_ptr<Promotions::IOutOfEnergyWindowOpener> _outOfEnergyWindow;
};

} // namespace Orchardy::Scripts::UI
