#pragma once
#include "orders/IngredientData.h"
#include "ui/views/InnerView.h"

#include <string>
#include <utility>

namespace platform::render {
class ISpriteSource;
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
}

namespace Orchardy::Scripts::Orders {

struct OrderPanelConfig;
using IngredientSlot = std::pair<IngredientData, const OrderPanelConfig*>;

// One ingredient slot of an order card: the item's icon, a check once it is
// matched, and a small mark when the item waits in the storage or the shop.
// A tap opens the item's details.
//
// Template settings (paths below this node): "icon", "backplate",
// "storageIndicator", "check", "button" (empty: this node); sprite names
// "storageSprite", "shopSprite".
class IngredientView final : public Core::InnerView<IngredientSlot> {
public:
    IngredientView(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites);

    using InnerView::Setup;
    void Setup(const IngredientSlot& data) override;

    bool isCheckShown() const;
    bool isStoreIndicatorShown() const;
    const platform::render::Sprite* storeIndicatorSprite() const;
    platform::ui::Image* icon() const { return _icon; }

protected:
    void Awake() override;

private:
    void UpdateStoreIndicator();

    const platform::render::ISpriteSource* _sprites;
    std::string _iconPath, _backplatePath, _storageIndicatorPath, _checkPath, _buttonPath;
    std::string _storageSprite, _shopSprite;
    platform::ui::Image* _icon = nullptr;
    platform::ui::Image* _backplate = nullptr;
    platform::ui::Image* _storageIndicator = nullptr;
    platform::ui::Image* _check = nullptr;
    platform::ui::Button* _button = nullptr;
};

} // namespace Orchardy::Scripts::Orders
