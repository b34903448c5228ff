#pragma once
#include "ui/views/InnerView.h"

#include <memory>
#include <string>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}

namespace Orchardy::Scripts::Shop {

class IShopService;

// The top panel's way into the shop: there once the shop is available, with a
// red dot while today's shop has not been looked at.
// Template settings: "button", "redDot".
class ShopButtonView final : public Core::InnerView<> {
public:
    explicit ShopButtonView(platform::scene::ComponentSettings& settings);
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IShopService> shop) { _shop = std::move(shop); }

    using InnerView::Setup;
    void Setup() override;

    platform::ui::Button* button() const { return _button; }
    platform::scene::Node* redDot() const { return _redDot; }

protected:
    void Awake() override;

private:
    std::string _buttonPath, _redDotPath;
    platform::ui::Button* _button = nullptr;
    platform::scene::Node* _redDot = nullptr;
    std::shared_ptr<IShopService> _shop;
};

} // namespace Orchardy::Scripts::Shop
