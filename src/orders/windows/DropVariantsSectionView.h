/*
 * Declares the section that shows a chest's drops as a grid, with the data it is set up from. The
 * base class handles the grid, while this class supplies the slots through SlotSpawner from a
 * template registry injected by Construct.
 */
#pragma once
#include "orders/windows/DropVariantSlotView.h"
#include "ui/sections/SlotsSectionView.h"

#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class TemplateRegistry;
}
namespace Orchardy::Scripts::MergeField {
class ItemProgressServiceFacade;
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Orders {

// Both services may be null: without the config or the progress the slots are still made, but show
// as unknown.
struct DropVariantsSectionViewData {
    std::vector<MergeField::ItemVariant> productItems;
    std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
    std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService;
};

// The grid of a chest's possible drops.
// Template settings (besides the slot grid's): "slotTemplate" (template key), "bottomPadding".
class DropVariantsSectionView : public Core::SlotsSectionView<DropVariantsSectionViewData, DropVariantSlotView> {
public:
    explicit DropVariantsSectionView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // Passing null is allowed; SlotSpawner then makes no slots.
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const DropVariantsSectionViewData& data) override;

protected:
    platform::ui::RectTransform* SlotSpawner(int index) override;

private:
    std::string _slotTemplateKey;
    // Added below the slot container when the section's height is fitted.
    float _bottomPadding;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
};

} // namespace Orchardy::Scripts::Orders
