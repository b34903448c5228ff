#pragma once
#include "merge_field/ItemVariant.h"
#include "ui/views/InnerView.h"

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class Text;
}
namespace Orchardy::Scripts::MergeField {
class IItemState;
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Orders {

struct DropVariantSlotViewData {
    MergeField::ItemVariant variant;
    // None when the product's chain keeps no progress.
    const MergeField::IItemState* itemState = nullptr;
    std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
};

// One possible drop of a chest with its chance: its picture once the player
// has seen it (faint while only discovered), a blank slot before.
//
// Template settings: "itemIcon", "chance", "defaultBgImage", "unknownBgImage"
// (paths; the last optional), "bgDefault" (sprite name), "solidColor",
// "semitransparentColor".
class DropVariantSlotView : public Core::InnerView<DropVariantSlotViewData> {
public:
    explicit DropVariantSlotView(platform::scene::ComponentSettings& settings);

    // One decimal, then the sign: 12.5 gives "12.5%".
    static std::string ChanceText(float chance);

    void Setup(const DropVariantSlotViewData& data) override;

    platform::ui::Image* itemIcon() const { return _itemIcon.get(); }
    platform::ui::Text* chance() const { return _chance.get(); }
    platform::ui::Image* defaultBgImage() const { return _defaultBgImage.get(); }
    platform::ui::Image* unknownBgImage() const { return _unknownBgImage.get(); }

protected:
    void Awake() override;

private:
    std::string _itemIconPath, _chancePath, _defaultBgImagePath, _unknownBgImagePath, _bgDefault;
    platform::Color _solidColor, _semitransparentColor;
    platform::scene::Ref<platform::ui::Image> _itemIcon;
    platform::scene::Ref<platform::ui::Text> _chance;
    platform::scene::Ref<platform::ui::Image> _defaultBgImage;
    platform::scene::Ref<platform::ui::Image> _unknownBgImage;
};

} // namespace Orchardy::Scripts::Orders
