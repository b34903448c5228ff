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

namespace Orchardy::Scripts::Orders {

// What a generator makes: a title and one slot per product with its count.
// Template settings (besides the slot grid's): "title" (path of the label),
// "slotTemplate" (template key), "bottomPadding".
class ProducesSectionView : public Core::SlotsSectionView<ProducesSectionViewData, Progress::ItemSlotView> {
public:
    explicit ProducesSectionView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const ProducesSectionViewData& data) override;

    platform::ui::Text* title() const { return _title.get(); }

protected:
    void Awake() override;
    platform::ui::RectTransform* SlotSpawner(int index) override;

private:
    std::string _titlePath, _slotTemplateKey;
    float _bottomPadding;
    platform::scene::Ref<platform::ui::Text> _title;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
};

} // namespace Orchardy::Scripts::Orders
