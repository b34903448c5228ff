/*
 * Declares the view of a single storage slot as an InnerView whose data is a shared pointer to
 * that slot, so another call to Setup can bind it to a different one. The settings give paths,
 * Awake turns them into widget references, and the bound slot's two properties feed OnState and
 * OnItem. The services come in through Construct and may be absent.
 */
#pragma once
#include "merge_field/boosters/EStorageSlotState.h"
#include "merge_field/boosters/IItemStorageSlotData.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Orders {

class IHintMessageService;
class IItemStorageService;

// One shelf slot of the storage window: the stored item (a tap puts it back
// on the field), the slot on sale with its gem price, or a lock.
//
// Template settings (paths): "buyButton", "itemButton", "priceView", "lockerView",
// "itemView", "lockImage", "buyText", "itemImage", "backplate"; "confirmationIcon"
// (sprite name of the purchase question's picture).
class ItemStorageSlotView : public Core::InnerView<std::shared_ptr<IItemStorageSlotData>> {
public:
    explicit ItemStorageSlotView(platform::scene::ComponentSettings& settings);
    ~ItemStorageSlotView() override;

    using Core::InnerView<std::shared_ptr<IItemStorageSlotData>>::Construct;
    void Construct(di::Resolver& resolver) override;
    // Takes the services directly; the resolver overload ends here too.
    void Construct(std::shared_ptr<IItemStorageService> itemStorageService,
                   std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                   std::shared_ptr<IHintMessageService> hintMessageService);

    // With null data the old tap handlers are dropped and this class makes no new subscriptions.
    void Setup(const std::shared_ptr<IItemStorageSlotData>& data) override;

    // These accessors can return null, before Awake or for a widget the template lacks.
    platform::ui::Button* buyButton() const { return _buyButton.get(); }
    platform::ui::Button* itemButton() const { return _itemButton.get(); }
    platform::ui::Text* priceView() const { return _priceView.get(); }
    platform::scene::Node* lockerView() const { return _lockerView; }
    platform::scene::Node* itemView() const { return _itemView; }
    platform::ui::Image* lockImage() const { return _lockImage.get(); }
    platform::ui::Image* itemImage() const { return _itemImage.get(); }
    platform::ui::Image* backplate() const { return _backplate.get(); }

    // "You will spend {gem} {price} to unlock a storage slot."
    static std::string PurchaseDescription(int32_t price);
    // Price 35 becomes the gem tag, a space and 35.
    static std::string PriceLabel(int32_t price);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Needs a bound slot in _data; OnItem checks for that itself.
    void OnState(EStorageSlotState state);
    void OnItem(const std::optional<StoredItemData>& item);
    // Reached from both OnState and OnItem, so it has to bear being called twice with the same
    // item.
    void ShowItem(const std::optional<StoredItemData>& item);
    void OfferPurchase(int32_t index);
    void Release(int32_t index);

    std::string _buyButtonPath, _itemButtonPath, _priceViewPath, _lockerViewPath, _itemViewPath, _lockImagePath,
        _buyTextPath, _itemImagePath, _backplatePath, _confirmationIconName;
    platform::scene::Ref<platform::ui::Button> _buyButton;
    platform::scene::Ref<platform::ui::Button> _itemButton;
    platform::scene::Ref<platform::ui::Text> _priceView;
    // Borrowed from the scene tree, like the other plain node pointers here; the view does not own
    // them.
    platform::scene::Node* _lockerView = nullptr;
    platform::scene::Node* _itemView = nullptr;
    platform::scene::Ref<platform::ui::Image> _lockImage;
    platform::scene::Node* _buyText = nullptr;
    platform::scene::Ref<platform::ui::Image> _itemImage;
    platform::scene::Ref<platform::ui::Image> _backplate;

    // Shared for as long as the view lives, while the purchase callback keeps only a weak pointer
    // to it.
    std::shared_ptr<IItemStorageService> _itemStorageService;
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<IHintMessageService> _hintMessageService;
    // Held apart from collector() because they are replaced while the view stays bound: a new
    // offer or item brings a new handler.
    rx::Disposable _buyButtonSub;
    rx::Disposable _itemButtonSub;
};

} // namespace Orchardy::Scripts::Orders
