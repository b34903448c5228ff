#pragma once
#include "orders/windows/ItemDetailsSectionData.h"
#include "progress/collections/ItemSlotView.h"
#include "ui/sections/SlotsSectionView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace di {
class Resolver;
}
namespace platform::scene {
class TemplateRegistry;
}
namespace platform::ui {
class Text;
}
namespace Orchardy::Scripts::MergeField {
struct ItemConfig;
}

namespace Orchardy::Scripts::Orders {

// Where the shown chain comes from: the highest generator the player has
// unlocked among those that make its first level, or the mortar for dust.
// Template settings (besides the slot grid's): "label" (path), "slotTemplate"
// and "simpleItemSlotTemplate" (template keys), "mortarSprite" (sprite name),
// "bottomPadding".
class ProducedBySectionView : public Core::SlotsSectionView<ProducedBySectionViewData, Progress::ItemSlotView> {
public:
    static constexpr const char* kDustCategory = "DustItem";
    static constexpr const char* kMortarLabel = "Created by grinding items in a mortar";
    static constexpr const char* kProducedByLabel = "Produced by:";

    explicit ProducedBySectionView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const ProducedBySectionViewData& data) override;

    bool isUsed() const { return _isUsed; }
    const MergeField::ItemConfig* sourceItemConfig() const { return _sourceItemConfig; }
    platform::ui::Text* label() const { return _label.get(); }

protected:
    void Awake() override;
    platform::ui::RectTransform* SlotSpawner(int index) override;

private:
    const MergeField::ItemConfig* FindSource(const ProducedBySectionViewData& data) const;
    platform::ui::RectTransform* SpawnMortarSlot();
    platform::ui::RectTransform* SpawnSourceSlot(const ProducedBySectionViewData& data);

    std::string _labelPath, _slotTemplateKey, _simpleItemSlotTemplateKey, _mortarSprite;
    float _bottomPadding;
    platform::scene::Ref<platform::ui::Text> _label;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    bool _isUsed = false;
    bool _isMortar = false;
    const MergeField::ItemConfig* _sourceItemConfig = nullptr;
};

} // namespace Orchardy::Scripts::Orders
