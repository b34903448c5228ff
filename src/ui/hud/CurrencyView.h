#pragma once
#include "ui/hud/BaseCurrencyView.h"

#include <memory>

namespace di {
class Resolver;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class ICurrencyStorage;
}

namespace Orchardy::Scripts::UI {

// A counter of one wallet storage: follows the storage's shown amount, which
// trails the promised one while collect flights are on their way.
//
// Template setting (besides the base ones): "plusButton" (path of a Button, optional).
class CurrencyView : public BaseCurrencyView {
public:
    explicit CurrencyView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Rewards::ICurrencyService> currencyService);

    using BaseCurrencyView::Setup;
    void Setup() override;

protected:
    void Awake() override;
    // The storage this counter shows.
    virtual Rewards::ICurrencyStorage& SelectStorage(Rewards::ICurrencyService& service) const = 0;

    Rewards::ICurrencyService* currencyService() const { return _currencyService.get(); }
    platform::ui::Button* plusButton() const { return _plusButton; }

private:
    std::string _plusButtonPath;
    platform::ui::Button* _plusButton = nullptr;
    std::shared_ptr<Rewards::ICurrencyService> _currencyService;
};

} // namespace Orchardy::Scripts::UI
