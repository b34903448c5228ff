#include "platform/store/PurchaseSheetView.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/store/LocalStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace platform::store {

PurchaseSheetView::PurchaseSheetView(scene::ComponentSettings& settings)
    : panelPath_(settings.GetString("panel", "Panel")),
      productPath_(settings.GetString("productText", "Panel/Box/Product")),
      pricePath_(settings.GetString("priceText", "Panel/Box/Price")),
      buyPath_(settings.GetString("buyButton", "Panel/Box/Buttons/Buy")),
      cancelPath_(settings.GetString("cancelButton", "Panel/Box/Buttons/Cancel")) {}

void PurchaseSheetView::Use(LocalStore* store) {
    store_ = store;
    Follow();
}

bool PurchaseSheetView::showing() const { return panel_ && panel_->activeInHierarchy(); }

void PurchaseSheetView::Awake() {
    panel_ = node().Find(panelPath_);
    if (!panel_) Log::Error("[Store] the purchase sheet has no panel at \"{}\"", panelPath_);
    const auto button = [this](const std::string& path) -> ui::Button* {
        scene::Node* found = node().Find(path);
        auto* b = found ? found->GetComponent<ui::Button>() : nullptr;
        if (!b) Log::Error("[Store] the purchase sheet has no button at \"{}\"", path);
        return b;
    };
    const auto text = [this](const std::string& path) -> ui::Text* {
        scene::Node* found = node().Find(path);
        auto* t = found ? found->GetComponent<ui::Text>() : nullptr;
        if (!t) Log::Error("[Store] the purchase sheet has no text at \"{}\"", path);
        return t;
    };
    product_ = text(productPath_);
    price_ = text(pricePath_);
    buy_ = button(buyPath_);
    cancel_ = button(cancelPath_);
    if (buy_) buyListener_ = buy_->onClick().AddListener([this] { Answer(true); });
    if (cancel_) cancelListener_ = cancel_->onClick().AddListener([this] { Answer(false); });
    Follow();
}

void PurchaseSheetView::Update() { Follow(); }

void PurchaseSheetView::OnDestroy() {
    if (buy_ && buyListener_ >= 0) buy_->onClick().RemoveListener(buyListener_);
    if (cancel_ && cancelListener_ >= 0) cancel_->onClick().RemoveListener(cancelListener_);
}

void PurchaseSheetView::Answer(bool approve) {
    // The console may have answered this purchase first; then the tap changes nothing.
    if (!store_ || shown_.empty()) return;
    const std::string tx = shown_;
    if (store_->AnswerPrompt(tx, approve)) Log::Info("[Store] purchase sheet answered on screen: {} ({})", approve ? "buy" : "cancel", tx);
    Follow();
}

// Prompts come and go from the console too, so the sheet follows the store every frame.
void PurchaseSheetView::Follow() {
    if (!panel_) return;
    const PurchasePrompt* prompt = store_ && !store_->prompts().empty() ? &store_->prompts().front() : nullptr;
    const std::string tx = prompt ? prompt->transactionId : std::string();
    if (tx != shown_ && prompt) {
        const ProductMetadata& meta = prompt->product.metadata;
        if (product_) product_->setText(meta.localizedTitle.empty() ? prompt->product.definition.id : meta.localizedTitle);
        if (price_) price_->setText(meta.localizedPriceString);
    }
    shown_ = tx;
    if (panel_->activeSelf() != (prompt != nullptr)) panel_->SetActive(prompt != nullptr);
}

bool RegisterPurchaseSheet(scene::ComponentRegistry& registry) {
    return registry.Register<PurchaseSheetView>("PurchaseSheetView");
}

} // namespace platform::store
