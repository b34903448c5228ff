/*
 * Draws one storage slot and turns taps on it into purchases and releases. Awake finds the
 * widgets, Setup binds a slot, and from then on the slot's two properties drive the picture:
 * OnState picks between lock, offer and item, while OnItem refreshes the item alone. Taps go to
 * the storage service, and the view does not redraw itself after them but waits for the properties
 * to change. Construct and Awake have to run before Setup, though absent services or widgets are
 * tolerated.
 */
#include "orders/storage/ItemStorageSlotView.h"

#include "merge_field/boosters/IItemStorageService.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/common_windows/ConfirmationWindowOpener.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Orders {

namespace {

// Rich text tag that puts the gem picture in front of a price.
constexpr const char* kGemTag = "<sprite name=\"gem\">";

// Gives null for an empty name, without a UI system or without a sprite collection, so callers
// must accept a missing picture.
const platform::render::Sprite* FindSprite(const platform::scene::Node& node, const std::string& name) {
    if (name.empty()) return nullptr;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    return ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
}

// Lets a template leave a node out: a null pointer is skipped.
void SetActive(platform::scene::Node* node, bool active) {
    if (node) node->SetActive(active);
}

} // namespace

// Only the paths are read here; Awake looks the nodes up. A missing setting becomes an empty
// string.
ItemStorageSlotView::ItemStorageSlotView(platform::scene::ComponentSettings& settings)
    : _buyButtonPath(settings.GetString("buyButton", "")),
      _itemButtonPath(settings.GetString("itemButton", "")),
      _priceViewPath(settings.GetString("priceView", "")),
      _lockerViewPath(settings.GetString("lockerView", "")),
      _itemViewPath(settings.GetString("itemView", "")),
      _lockImagePath(settings.GetString("lockImage", "")),
      _buyTextPath(settings.GetString("buyText", "")),
      _itemImagePath(settings.GetString("itemImage", "")),
      _backplatePath(settings.GetString("backplate", "")),
      _confirmationIconName(settings.GetString("confirmationIcon", "")) {}

ItemStorageSlotView::~ItemStorageSlotView() = default;

void ItemStorageSlotView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: scene services (bound only by the scene that holds them); the field's content (no content system).
    Construct(resolver.TryResolve<IItemStorageService>(), resolver.TryResolve<MergeField::MergeFieldConfig>(),
              resolver.TryResolve<IHintMessageService>());
}

// Any of the three may be null. Without storage the price reads 0 and taps achieve nothing,
// without the config an item has no picture, and without hints a refused release is silent.
void ItemStorageSlotView::Construct(std::shared_ptr<IItemStorageService> itemStorageService,
                                    std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                                    std::shared_ptr<IHintMessageService> hintMessageService) {
    _itemStorageService = std::move(itemStorageService);
    _mergeFieldConfig = std::move(mergeFieldConfig);
    _hintMessageService = std::move(hintMessageService);
}

void ItemStorageSlotView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _buyButton = FindComponentAt<platform::ui::Button>(node(), _buyButtonPath);
    _itemButton = FindComponentAt<platform::ui::Button>(node(), _itemButtonPath);
    _priceView = FindComponentAt<platform::ui::Text>(node(), _priceViewPath);
    // The locker, the item view and the buy text are kept as plain nodes because they are only
    // switched on and off; an empty path leaves them null without a lookup.
    _lockerView = _lockerViewPath.empty() ? nullptr : node().Find(_lockerViewPath);
    _itemView = _itemViewPath.empty() ? nullptr : node().Find(_itemViewPath);
    _lockImage = FindComponentAt<platform::ui::Image>(node(), _lockImagePath);
    _buyText = _buyTextPath.empty() ? nullptr : node().Find(_buyTextPath);
    _itemImage = FindComponentAt<platform::ui::Image>(node(), _itemImagePath);
    _backplate = FindComponentAt<platform::ui::Image>(node(), _backplatePath);
}

void ItemStorageSlotView::OnDestroy() {
    // The tap handlers hold a bare this, so they are cut before the view goes.
    _buyButtonSub.Dispose();
    _itemButtonSub.Dispose();
    InnerView::OnDestroy();
}

std::string ItemStorageSlotView::PurchaseDescription(int32_t price) {
    return fmt::format("You will spend {0} {1} to unlock a storage slot.", kGemTag, price);
}

std::string ItemStorageSlotView::PriceLabel(int32_t price) { return fmt::format("{0} {1}", kGemTag, price); }

void ItemStorageSlotView::Setup(const std::shared_ptr<IItemStorageSlotData>& data) {
    // Tap subscriptions are not in collector(), so they are ended by hand; otherwise a tap could
    // still act on the slot shown before.
    _buyButtonSub.Dispose();
    _itemButtonSub.Dispose();
    InnerView::Setup(data);
    if (!data) return;
    // InnerView::Setup has to come first, since OnState reads _data without a check. Nothing else
    // in this class calls OnState, so the first picture depends on the subscription delivering the
    // current state.
    data->stateRx().Subscribe([this](const EStorageSlotState& state) { OnState(state); }).AddTo(collector());
    data->storedItemRx().Subscribe([this](const std::optional<StoredItemData>& item) { OnItem(item); }).AddTo(collector());
}

void ItemStorageSlotView::OnState(EStorageSlotState state) {
    // Three pictures are possible: not Locked shows the item, Locked with NextToBuy shows the
    // price, and Locked alone shows the lock. A purchase takes a slot from the second to the
    // first.
    const bool locked = HasFlag(state, EStorageSlotState::Locked);
    SetActive(_lockerView, locked);
    SetActive(_itemView, !locked);
    const int32_t index = (*_data)->index();
    if (!locked) {
        // The item is read anew because OnItem ignores whatever arrives before the slot is
        // unlocked.
        ShowItem((*_data)->storedItemRx().Value());
    } else if (HasFlag(state, EStorageSlotState::NextToBuy)) {
        OfferPurchase(index);
    } else {
        // Ends a handler left by an earlier offer on this view; the label is emptied below so that
        // no old price stays beside the lock.
        _buyButtonSub.Dispose();
        if (auto* button = _buyButton.get()) button->node().SetActive(false);
        SetActive(_buyText, false);
        if (auto* lock = _lockImage.get()) lock->node().SetActive(true);
        if (auto* price = _priceView.get()) price->setText("");
    }
    if (auto* backplate = _backplate.get()) backplate->setEnabled(!locked);
}

void ItemStorageSlotView::OfferPurchase(int32_t index) {
    if (auto* button = _buyButton.get()) button->node().SetActive(true);
    SetActive(_buyText, true);
    if (auto* lock = _lockImage.get()) lock->node().SetActive(false);
    // Used for display only; TryBuySlot looks the price up itself when the purchase is confirmed.
    const int32_t price = _itemStorageService ? _itemStorageService->EvaluateSlotPrice(index) : 0;
    // Dropping the old subscription first keeps one tap from opening two confirmation windows when
    // the offer is drawn again.
    _buyButtonSub.Dispose();
    if (auto* button = _buyButton.get())
        _buyButtonSub = button->OnClickAsObservable().Subscribe([this, index, price](const rx::Unit&) {
            const std::shared_ptr<Core::IWindowService>& windows = windowService();
            // Tested at the tap, so a view without these services still shows its offer.
            if (!windows || !_itemStorageService) {
                platform::Log::Error("[ItemStorageSlotView] no window or storage service; slot {} cannot be bought", index);
                return;
            }
            // The confirmation may be answered after this view is gone, so the callback holds the
            // service weakly and does not capture this. It returns false if the service has gone
            // or the gems cannot be spent.
            std::weak_ptr<IItemStorageService> storage = _itemStorageService;
            auto confirm = [storage, index] {
                auto held = storage.lock();
                return held && held->TryBuySlot(index);
            };
            Core::ConfirmationWindowOpener::TryOpen(
                *windows,
                Core::ConfirmationWindowData::Simple(PurchaseDescription(price), "Are you sure?",
                                                     FindSprite(node(), _confirmationIconName), confirm, {},
                                                     fmt::format("{0} {1}", kGemTag, price)),
                "unknown");
        });
    if (auto* label = _priceView.get()) label->setText(PriceLabel(price));
}

void ItemStorageSlotView::OnItem(const std::optional<StoredItemData>& item) {
    if (!_data || !*_data) return;
    // An item in a slot that is not Unlocked stays unseen; OnState shows it once the slot is
    // unlocked.
    if (!HasFlag((*_data)->stateRx().Value(), EStorageSlotState::Unlocked)) return;
    ShowItem(item);
}

void ItemStorageSlotView::ShowItem(const std::optional<StoredItemData>& item) {
    // Ended before anything is drawn, so an emptied slot has no live tap handler and a refilled
    // one has just one.
    _itemButtonSub.Dispose();
    platform::ui::Image* image = _itemImage.get();
    platform::ui::Button* button = _itemButton.get();
    if (!item) {
        if (button) button->node().SetActive(false);
        if (image) {
            image->setSprite(nullptr);
            image->node().SetActive(false);
        }
        return;
    }
    const MergeField::ItemConfig* config = _mergeFieldConfig ? _mergeFieldConfig->TryGetItemConfig(item->descriptor.id) : nullptr;
    // A missing config costs only the picture: the button below stays active, so the item can
    // still be returned to the field.
    if (!config) platform::Log::Error("[ItemStorageSlotView] no item config for '{}'", item->descriptor.id);
    if (image) {
        image->setSprite(config ? FindSprite(node(), config->sprite) : nullptr);
        image->node().SetActive(true);
    }
    if (!button) return;
    button->node().SetActive(true);
    const int32_t index = (*_data)->index();
    _itemButtonSub = button->OnClickAsObservable().Subscribe([this, index](const rx::Unit&) { Release(index); });
}

void ItemStorageSlotView::Release(int32_t index) {
    if (!_itemStorageService) return;
    // The picture is not cleared here: emptying the slot changes storedItemRx, and OnItem then
    // hides it.
    if (_itemStorageService->TryReleaseItem(index)) {
        PlaySound("GenerateItemClip");
        return;
    }
    // A refusal here means a full field, because ShowItem leaves the button live only while the
    // slot holds an item.
    if (!_hintMessageService) return;
    auto* rect = node().GetComponent<platform::ui::RectTransform>();
    if (!rect) return;
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Middle of the top edge: corners 0 and 2 are opposite, and corner 1 lies at the top. Corners
    // 0 at (100, 200), 1 at (100, 300) and 2 at (180, 300) give (140, 300).
    platform::Vector3 top{(corners[0].x + corners[2].x) / 2, corners[1].y, 0};
    // The hint panel places its texts through the field's camera, and a slot
    // of an overlay window stands in screen units: hand it the field's point there.
    if (platform::view::Camera* camera = platform::view::Camera::main(node().world())) {
        const platform::Vector2 world = camera->camera().ScreenToWorldPoint({top.x, top.y});
        top = {world.x, world.y, 0};
    }
    // Without a main camera the point arrives here unconverted.
    _hintMessageService->ShowMessage(HintMessageData::FromWorldPos("Board Full", top, EHintMessageType::Error, -1));
}

} // namespace Orchardy::Scripts::Orders
