#pragma once
#include "orders/windows/ItemDetailsSectionData.h"
#include "progress/collections/ItemSlotView.h"
#include "ui/sections/SlotsSectionView.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace di {
class Resolver;
}
namespace platform::scene {
class TemplateRegistry;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::MergeField {
class CategoryState;
}
namespace Orchardy::Scripts::Shop {
struct SupplyOfferData;
}

namespace Orchardy::Scripts::Orders {

class ItemSlotPurchaseButtonView;

// The chain of the shown item: a slot per level with its discovery state and
// count, the shown level framed, and, for levels a flash sale sells, a buy
// button on the slot.
//
// Template settings (besides the slot grid's): "slotTemplate" and
// "lastItemSlotViewTemplate" (template keys of the level slots),
// "selector", "bgCommon", "bgWave", "footerSpacer" (paths),
// "reducedFooterHeight" (44), "bottomPadding", "seeInShopButtonContainer",
// "seeInShopButton" (optional paths), "buyForGemsSlotButtonViewTemplate",
// "buyForAdSlotButtonViewTemplate" (template keys).
class ItemProgressSectionView : public Core::SlotsSectionView<ItemProgressSectionViewData, Progress::ItemSlotView> {
public:
    static constexpr double kButtonThrottleSeconds = 0.1;

    struct SlotShopHelper {
        // Points into the shop's own list, which the purchase counts down.
        const Shop::SupplyOfferData* offer = nullptr;
        ItemSlotPurchaseButtonView* buttonView = nullptr;
    };

    explicit ItemProgressSectionView(platform::scene::ComponentSettings& settings);
    ~ItemProgressSectionView() override;

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates);

    void Setup(const ItemProgressSectionViewData& data) override;
    // The plain background and a short spacer; returns the height it saved.
    float RemoveWaveBottomStyle();

    const std::vector<SlotShopHelper>& shopHelpers() const { return _shopHelpers; }
    platform::scene::Node* selector() const { return _selector; }
    platform::scene::Node* bgWave() const { return _bgWave; }
    platform::scene::Node* bgCommon() const { return _bgCommon; }
    platform::scene::Node* seeInShopButtonContainer() const { return _seeInShopButtonContainer; }
    platform::ui::Button* seeInShopButton() const { return _seeInShopButton.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    platform::ui::RectTransform* SlotSpawner(int index) override;

private:
    void PrepareShopData(const ItemProgressSectionViewData& data);
    void AddPurchaseButton(Progress::ItemSlotView& slot, SlotShopHelper& helper);
    void Purchase(const Shop::SupplyOfferData* offer);
    void RefreshButtons();
    void FitHeight();

    std::string _slotTemplateKey, _lastSlotTemplateKey, _selectorPath, _bgCommonPath, _bgWavePath, _footerSpacerPath,
        _seeInShopContainerPath, _seeInShopButtonPath, _buyForGemsTemplateKey, _buyForAdTemplateKey;
    float _reducedFooterHeight;
    float _bottomPadding;
    platform::scene::Node* _selector = nullptr;
    platform::scene::Node* _bgCommon = nullptr;
    platform::scene::Node* _bgWave = nullptr;
    platform::scene::Node* _footerSpacer = nullptr;
    platform::scene::Node* _seeInShopButtonContainer = nullptr;
    platform::scene::Ref<platform::ui::Button> _seeInShopButton;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;

    const MergeField::CategoryState* _categoryState = nullptr;
    std::vector<SlotShopHelper> _shopHelpers;
    // Keeps the offers the helpers point into.
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> _offers;
    rx::CompositeDisposable _perPurchaseCollector;
};

} // namespace Orchardy::Scripts::Orders
