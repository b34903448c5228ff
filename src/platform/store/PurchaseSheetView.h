#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace platform::store {

class LocalStore;

// The store's own purchase sheet on screen, as a store draws its payment
// sheet over the game: it shows the oldest purchase waiting for the player's
// answer, with the product and its price, and its two buttons give the answer.
// The debug console's prompt buttons still answer the same purchases.
//
// Template settings (paths below the component's node): "panel" (the part that
// shows and hides; the node carrying this component stays active to follow the
// store), "productText", "priceText" (Text), "buyButton", "cancelButton" (Button).
class PurchaseSheetView : public scene::Component {
public:
    explicit PurchaseSheetView(scene::ComponentSettings& settings);

    // The store whose purchases this sheet asks about; null hides it for good.
    void Use(LocalStore* store);

    bool showing() const;
    // The transaction the sheet asks about; empty while hidden.
    const std::string& transactionId() const { return shown_; }
    ui::Button* buyButton() const { return buy_; }
    ui::Button* cancelButton() const { return cancel_; }
    ui::Text* productText() const { return product_; }
    ui::Text* priceText() const { return price_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Answer(bool approve);
    void Follow();

    std::string panelPath_;
    std::string productPath_;
    std::string pricePath_;
    std::string buyPath_;
    std::string cancelPath_;
    scene::Node* panel_ = nullptr;
    ui::Text* product_ = nullptr;
    ui::Text* price_ = nullptr;
    ui::Button* buy_ = nullptr;
    ui::Button* cancel_ = nullptr;
    int buyListener_ = -1;
    int cancelListener_ = -1;
    LocalStore* store_ = nullptr;
    std::string shown_;
};

// Adds "PurchaseSheetView" to a registry of template components.
bool RegisterPurchaseSheet(scene::ComponentRegistry& registry);

} // namespace platform::store
