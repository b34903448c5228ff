/*
 * Builds a slot for each level of the selected item's chain and puts a buy button on levels with a
 * matching flash-sale offer. Setup drops the old slots and subscriptions, finds the chain's state,
 * matches offers to levels in PrepareShopData and has the base class fill the grid through
 * SlotSpawner. The steps share _shopHelpers, where entry i belongs to level i + 1 and holds first
 * the offer, then its button. The offers are raw pointers into the list that _offers keeps, so
 * helpers, subscriptions and list have to be replaced together. A purchase reports back to
 * RefreshButtons, which hides the buttons that have sold out.
 */
#include "orders/windows/ItemProgressSectionView.h"

#include "orders/windows/DetailsSectionLayout.h"
#include "orders/windows/ItemCategoryDetailsWindowData.h"
#include "orders/windows/ItemSlotPurchaseButtonView.h"

#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "shop/IShopService.h"
#include "shop/ShopWindowData.h"
#include "shop/SupplyOfferData.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Orders {

namespace {

// An empty path means the template leaves this node out and gives null, so every use of these
// nodes checks for null first.
platform::scene::Node* NodeAt(const platform::scene::Node& root, const std::string& path) {
    return path.empty() ? nullptr : root.Find(path);
}

// Offers of other purchase types get no slot button and do not count towards showing the shop
// button either. A gems offer with countLeft 1 passes; with 0 it is skipped.
bool IsSoldFromSlot(const Shop::SupplyOfferData& offer) {
    return offer.countLeft >= 1 &&
           (offer.purchaseType == Shop::EPurchaseType::Advertisement || offer.purchaseType == Shop::EPurchaseType::Gems);
}

} // namespace

ItemProgressSectionView::ItemProgressSectionView(platform::scene::ComponentSettings& settings)
    : SlotsSectionView(settings),
      _slotTemplateKey(settings.GetString("slotTemplate", "")),
      _lastSlotTemplateKey(settings.GetString("lastItemSlotViewTemplate", "")),
      _selectorPath(settings.GetString("selector", "")),
      _bgCommonPath(settings.GetString("bgCommon", "")),
      _bgWavePath(settings.GetString("bgWave", "")),
      _footerSpacerPath(settings.GetString("footerSpacer", "")),
      _seeInShopContainerPath(settings.GetString("seeInShopButtonContainer", "")),
      _seeInShopButtonPath(settings.GetString("seeInShopButton", "")),
      _buyForGemsTemplateKey(settings.GetString("buyForGemsSlotButtonViewTemplate", "")),
      _buyForAdTemplateKey(settings.GetString("buyForAdSlotButtonViewTemplate", "")),
      _reducedFooterHeight(settings.GetFloat("reducedFooterHeight", 44)),
      _bottomPadding(settings.GetFloat("bottomPadding", 0)) {}

ItemProgressSectionView::~ItemProgressSectionView() = default;

void ItemProgressSectionView::Construct(di::Resolver& resolver) {
    SlotsSectionView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void ItemProgressSectionView::Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

void ItemProgressSectionView::Awake() {
    SlotsSectionView::Awake();
    _selector = NodeAt(node(), _selectorPath);
    _bgCommon = NodeAt(node(), _bgCommonPath);
    _bgWave = NodeAt(node(), _bgWavePath);
    _footerSpacer = NodeAt(node(), _footerSpacerPath);
    _seeInShopButtonContainer = NodeAt(node(), _seeInShopContainerPath);
    _seeInShopButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _seeInShopButtonPath);
}

void ItemProgressSectionView::OnDestroy() {
    // Dispose ends the collector for good, while Setup uses Clear so that it can take new
    // subscriptions.
    _perPurchaseCollector.Dispose();
    SlotsSectionView::OnDestroy();
}

void ItemProgressSectionView::Setup(const ItemProgressSectionViewData& data) {
    // These subscriptions hold raw offer pointers, so they have to go before _offers releases the
    // list further down.
    _perPurchaseCollector.Clear();
    // The frame waits outside the slots, which an earlier set-up made and this one replaces.
    if (_selector) _selector->SetParent(&node(), false);
    // The frame stays hidden unless SlotSpawner makes a slot for the selected level, for instance
    // when that level is not in the chain.
    if (_selector) _selector->SetActive(false);
    if (platform::ui::RectTransform* container = slotContainer()) DetailsSectionLayout::DestroyChildren(container->node());

    _categoryState = data.itemProgressService ? data.itemProgressService->FindCategoryState(data.selectedItemDesc.categoryId) : nullptr;
    if (!_categoryState) platform::Log::Error("[ItemProgressSectionView] no progress of the category '{}'", data.selectedItemDesc.categoryId);
    // Without a category state the count is 0, so there are no helpers to fill and SlotSpawner
    // makes no slot.
    _itemsCount = _categoryState ? static_cast<int>(_categoryState->itemStates().size()) : 0;
    _shopHelpers.assign(static_cast<size_t>(_itemsCount), SlotShopHelper{});
    _offers.reset();

    // A template without the shop button container skips the offer lookup altogether, so its slots
    // get no buy buttons.
    if (!_seeInShopButtonContainer) {
        SlotsSectionView::Setup(data);
        FitHeight();
        return;
    }
    // The offers are matched before the base set-up because SlotSpawner reads the helpers to
    // decide which slots get a button.
    PrepareShopData(data);
    SlotsSectionView::Setup(data);
    FitHeight();
    platform::ui::Button* seeInShop = _seeInShopButton.get();
    // PrepareShopData has just set the container's active state, so a chain with no offer gets no
    // click subscription.
    if (!_seeInShopButtonContainer->activeSelf() || !seeInShop) return;
    Core::ReactiveEx::OnClickOnceRx(seeInShop->OnClickAsObservable())
        .Subscribe([this](const rx::Unit&) {
            PlaySound("ClickClip");
            const auto& windows = windowService();
            if (!windows) return;
            // The details window is closed before the shop opens on its flash sales. Without a
            // window service the click only plays its sound.
            windows->CloseFor<ItemCategoryDetailsWindowData>("unknown");
            Core::DebugExtension::ForgetWithReport(
                windows->OpenFor(Shop::ShopWindowData(Shop::EShopSectionType::FlashSales), "unknown"));
        })
        .AddTo(collector());
}

void ItemProgressSectionView::PrepareShopData(const ItemProgressSectionViewData& data) {
    bool stored = false;
    Shop::IShopService* shop = data.shopService.get();
    // Availability is read once here, so a later change shows only after the next Setup. The
    // config is required too, as the loop below needs it to turn a reward id into a chain and
    // level.
    if (shop && shop->isAvailableRx().Value() && data.mergeFieldConfig) _offers = shop->GetFlashSaleOffers();
    if (_offers) {
        for (const Shop::SupplyOfferData& offer : *_offers) {
            if (!IsSoldFromSlot(offer)) continue;
            const MergeField::ItemConfig* item = data.mergeFieldConfig->TryGetItemConfig(offer.reward.id());
            if (!item || item->descriptor.categoryId != data.selectedItemDesc.categoryId) continue;
            // Levels count from 1 and helpers from 0. In a chain of 3 levels, level 3 goes to
            // index 2, while level 4 would give index 3 and is skipped. If two offers sell the
            // same level, the later one in the list takes the slot.
            const int index = item->descriptor.lvl - 1;
            if (index < 0 || index >= static_cast<int>(_shopHelpers.size())) continue;
            _shopHelpers[static_cast<size_t>(index)].offer = &offer;
            stored = true;
        }
    }
    // The shop button shows only if at least one offer found its slot; offers for other chains do
    // not count.
    _seeInShopButtonContainer->SetActive(stored);
}

platform::ui::RectTransform* ItemProgressSectionView::SlotSpawner(int index) {
    if (!_data || !_categoryState || !_templates || !slotContainer()) return nullptr;
    const ItemProgressSectionViewData& data = *_data;
    const int level = index + 1;
    // In a chain of 5 levels, index 4 is level 5 and takes the last-slot template, while index 3
    // takes the common one. An empty last-slot key leaves the common template for the final level
    // too.
    const std::string& key = level == _itemsCount && !_lastSlotTemplateKey.empty() ? _lastSlotTemplateKey : _slotTemplateKey;
    // No grant service: these slots offer no reward to collect.
    Progress::ItemSlotViewData slotData = DetailsSectionLayout::CountedSlotData(
        fmt::format("{0}{1}", data.selectedItemDesc.categoryId, level), data.itemProgressService, data.mergeFieldConfig, nullptr,
        node().parent(), data.onCounterClicked);
    // The state is looked up by level, not by the zero-based slot index.
    slotData.itemState = _categoryState->Item(level);
    slotData.isSelected = level == data.selectedItemDesc.lvl;
    Progress::ItemSlotView* slot =
        DetailsSectionLayout::MakeItemSlot(*_templates, key, slotContainer()->node(), fmt::format("ItemSlotView_{0}", level), slotData);
    if (!slot) return nullptr;
    platform::scene::Node* made = &slot->node();

    // The frame becomes a child of the selected slot, stretched over it and placed before its
    // siblings. This is why Setup takes it back before it destroys the slots.
    if (slotData.isSelected && _selector) {
        _selector->SetParent(made, false);
        _selector->SetAsFirstSibling();
        DetailsSectionLayout::Stretch(*_selector);
        _selector->SetActive(true);
    }
    SlotShopHelper& helper = _shopHelpers[static_cast<size_t>(index)];
    if (helper.offer && helper.offer->countLeft > 0) AddPurchaseButton(*slot, helper);
    return made->GetComponent<platform::ui::RectTransform>();
}

// Makes the button from the advert or the gems template, fills it and stores it in the helper,
// where RefreshButtons finds it. If the template yields no button, the error is logged and the
// slot stays without one.
void ItemProgressSectionView::AddPurchaseButton(Progress::ItemSlotView& slot, SlotShopHelper& helper) {
    const Shop::SupplyOfferData* offer = helper.offer;
    const bool advert = offer->purchaseType == Shop::EPurchaseType::Advertisement;
    const std::string& key = advert ? _buyForAdTemplateKey : _buyForGemsTemplateKey;
    platform::scene::Node* made = _templates->Instantiate(key, slot.node());
    auto* button = made ? made->GetComponent<ItemSlotPurchaseButtonView>() : nullptr;
    if (!button) {
        platform::Log::Error("[ItemProgressSectionView] the purchase button template '{}' made no button", key);
        return;
    }
    DetailsSectionLayout::Stretch(*made);
    // A price of 25 becomes the gem sprite followed by 25. The advert's empty price makes the
    // button show its free label.
    button->Setup(advert ? ItemSlotPurchaseButtonViewData::free() : ItemSlotPurchaseButtonViewData{fmt::format("<sprite name=\"gem\"> {}", offer->price)});
    helper.buttonView = button;
    // The subscription goes into the per-purchase collector, so the next Setup ends it before the
    // offer it points to can go.
    _perPurchaseCollector.Add(Core::ReactiveEx::OnClickThrottleRx(button->onClick(), kButtonThrottleSeconds)
                                  .Subscribe([this, offer](const rx::Unit&) { Purchase(offer); }));
    // Only advert buttons follow the availability of adverts; a gems button changes only through
    // RefreshButtons.
    if (!advert || !_data || !_data->shopService) return;
    platform::scene::Ref<ItemSlotPurchaseButtonView> held = button;
    _perPurchaseCollector.Add(_data->shopService->isRewardAdUnavailableRx().Subscribe([held, offer](const bool& unavailable) {
        // The button shows while an advert can be watched and the offer has some left. With 2 left
        // it comes and goes with the adverts; with 0 left it stays hidden even when adverts
        // return.
        if (auto* view = held.get()) view->node().SetActive(!unavailable && offer->countLeft > 0);
    }));
}

void ItemProgressSectionView::Purchase(const Shop::SupplyOfferData* offer) {
    Shop::IShopService* shop = _data ? _data->shopService.get() : nullptr;
    if (!shop) return;
    // The purchase may finish after this section is gone, so the callback holds a Ref and checks
    // it instead of using the section directly.
    platform::scene::Ref<ItemProgressSectionView> self = this;
    shop->TryPurchaseSupply(*offer, nullptr, [self] {
        if (auto* section = self.get()) section->RefreshButtons();
    });
}

// Rereads countLeft through the helpers' pointers and only ever hides buttons: a count going from
// 1 to 0 removes the button, one going from 3 to 2 leaves it alone.
void ItemProgressSectionView::RefreshButtons() {
    for (const SlotShopHelper& helper : _shopHelpers)
        if (helper.buttonView && helper.offer && helper.offer->countLeft < 1) helper.buttonView->node().SetActive(false);
}

// The old height is read before the spacer shrinks. With a reduced height of 44, a footer of 120
// returns 76, and a footer of 30 would return -14. Without a spacer the backgrounds still switch,
// but the result is 0.
float ItemProgressSectionView::RemoveWaveBottomStyle() {
    if (_bgWave) _bgWave->SetActive(false);
    if (_bgCommon) _bgCommon->SetActive(true);
    if (!_footerSpacer) return 0;
    const float previous = DetailsSectionLayout::HeightOf(*_footerSpacer);
    DetailsSectionLayout::SetHeight(*_footerSpacer, _reducedFooterHeight);
    FitHeight();
    return previous - _reducedFooterHeight;
}

// The slots, then the footer below them.
void ItemProgressSectionView::FitHeight() {
    // The spacer's top is placed at the container's lower edge: a container at y -10 with a height
    // of 300 puts it at -310, keeping its x. The footer height and the bottom padding are then
    // added to the section, so this has to run again whenever the slots or the spacer change.
    platform::ui::RectTransform* container = slotContainer();
    const float footer = _footerSpacer ? DetailsSectionLayout::HeightOf(*_footerSpacer) : 0;
    if (_footerSpacer && container)
        if (auto* spacer = _footerSpacer->GetComponent<platform::ui::RectTransform>())
            spacer->setAnchoredPosition({spacer->anchoredPosition().x, container->anchoredPosition().y - container->rect().height});
    DetailsSectionLayout::FitToSlots(node(), container, footer + _bottomPadding);
}

} // namespace Orchardy::Scripts::Orders
