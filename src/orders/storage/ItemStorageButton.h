#pragma once
#include "merge_screen/IItemCatcher.h"
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
} // namespace platform::ui
namespace Orchardy::Scripts::MergeField {
class FieldItem;
class IReadOnlyMergeFieldState;
class IFieldItemStorage;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::MergeScreen {
class IMergeFieldInteraction;
}

namespace Orchardy::Scripts::Orders {

// The storage box beside the field. A tap opens the storage window; while an
// item is dragged the lid opens when the item is near and could be stored.
// Drops on it are the field view's to route: this only shows the lid.
//
// The trigger zone is a circle in the field's world units around the button's
// centre as the field's camera sees it, so it covers the same stretch of the
// board at every screen size.
//
// Template settings: "button", "storageImage" (paths), "openStateSprite",
// "closedStateSprite" (sprite names), "storageTriggerRadius" (1),
// "storageTriggerOffset" ([x, y], field units).
class ItemStorageButton : public Core::InnerView<>, public MergeScreen::IItemCatcher {
public:
    explicit ItemStorageButton(platform::scene::ComponentSettings& settings);
    ~ItemStorageButton() override;

    void Construct(std::shared_ptr<MergeScreen::IMergeFieldInteraction> fieldInteraction,
                   std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> mergeFieldState,
                   std::shared_ptr<const MergeField::IFieldItemStorage> itemStorageService);
    using Core::InnerView<>::Construct;

    void Setup() override;

    bool isOpen() const;
    platform::ui::Button* button() const { return _button.get(); }
    // The zone's centre and radius in the field's world units.
    platform::Vector2 TriggerCentre() const;
    float TriggerRadius() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCaptured(const std::shared_ptr<MergeField::FieldItem>& item);
    void OnReleased();
    void CheckProximity(platform::Vector2 position);
    void SwitchSprite(bool open);
    float ScaleBelowCanvas() const;

    std::string _buttonPath, _storageImagePath, _openStateSpriteName, _closedStateSpriteName;
    float _storageTriggerRadius;
    platform::Vector2 _storageTriggerOffset;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::Image> _storageImage;
    const platform::render::Sprite* _openStateSprite = nullptr;
    const platform::render::Sprite* _closedStateSprite = nullptr;

    std::shared_ptr<MergeScreen::IMergeFieldInteraction> _fieldInteraction;
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _mergeFieldState;
    std::shared_ptr<const MergeField::IFieldItemStorage> _itemStorageService;
    std::shared_ptr<MergeField::FieldItem> _capturedItem;
    rx::Disposable _itemMovedSub;
};

} // namespace Orchardy::Scripts::Orders
