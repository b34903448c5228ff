/*
 * Runs the shop window: it finds its sections in the template, sets them up together and scrolls
 * to the one the caller asked for. The constructor keeps paths, Awake turns them into pointers,
 * Setup passes control to each view found, and OnSetupDone scrolls afterwards. Sections draw their
 * own data from their own services; the window itself only needs the sticker service, to decide
 * whether the sticker packs appear. Any view may be absent from a template and is then skipped.
 */
#include "shop/views/ShopWindow.h"

#include "shop/views/BundleOfferView.h"
#include "ui/windows/WindowPresentation.h"

#include "shop/views/BundleSectionView.h"
#include "shop/views/GemSectionView.h"
#include "shop/views/ShopSectionViews.h"

#include "collections/service/IStickerCollectionService.h"
#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"
#include "ui/layout/ScrollRectExtension.h"
#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Orchardy::Scripts::Shop {

ShopWindow::ShopWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _coinPath(settings.GetString("currencyCoinView", "")),
      _gemPath(settings.GetString("currencyGemView", "")),
      _energyPath(settings.GetString("currencyEnergyView", "")),
      _scrollPath(settings.GetString("mainScrollRect", "")),
      _layoutPath(settings.GetString("mainLayoutGroup", "")),
      _bundlePath(settings.GetString("bundleSectionView", "")),
      _dailyPath(settings.GetString("dailySupplySectionView", "")),
      _boosterPath(settings.GetString("boosterSectionView", "")),
      _stickerPath(settings.GetString("stickerPackSectionView", "")),
      _flashPath(settings.GetString("flashSaleSectionView", "")),
      _gemSectionPath(settings.GetString("gemSectionView", "")),
      _noAdsPath(settings.GetString("noAdsSectionView", "")),
      _hostedOfferPaths(Core::WindowPresentation::ReadPaths(settings, "hostedOfferViews")) {}

ShopWindow::~ShopWindow() = default;

// The base class is served first, then the overload that stores the sticker service, which may be
// null.
void ShopWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the sticker album (it needs the tables and the window inputs).
    Construct(resolver.TryResolve<Collections::IStickerCollectionService>());
}

void ShopWindow::Awake() {
    WindowWithCloseButton::Awake();
    using platform::scene::FindComponentAt;
    _currencyCoinView = FindComponentAt<UI::CurrencyCoinView>(node(), _coinPath);
    _currencyGemView = FindComponentAt<UI::CurrencyGemView>(node(), _gemPath);
    _currencyEnergyView = FindComponentAt<UI::CurrencyEnergyView>(node(), _energyPath);
    _mainScrollRect = FindComponentAt<platform::ui::ScrollRect>(node(), _scrollPath);
    _mainLayoutGroup = FindComponentAt<platform::ui::LayoutGroup>(node(), _layoutPath);
    _bundleSectionView = FindComponentAt<BundleSectionView>(node(), _bundlePath);
    _dailySupplySectionView = FindComponentAt<DailySupplySectionView>(node(), _dailyPath);
    _boosterSectionView = FindComponentAt<BoosterSectionView>(node(), _boosterPath);
    _stickerPackSectionView = FindComponentAt<StickerPackSectionView>(node(), _stickerPath);
    _flashSaleSectionView = FindComponentAt<FlashSaleSectionView>(node(), _flashPath);
    _gemSectionView = FindComponentAt<GemSectionView>(node(), _gemSectionPath);
    _noAdsSectionView = FindComponentAt<NoAdsSectionView>(node(), _noAdsPath);
    // Starts from an empty list so that a repeated call does not collect the same cards twice.
    // Paths that find nothing are left out here, which is why Setup can call these views without a
    // null test.
    _hostedOfferViews.clear();
    for (const std::string& path : _hostedOfferPaths)
        if (auto* view = FindComponentAt<BundleOfferView>(node(), path)) _hostedOfferViews.push_back(view);
}

// The base takes the data before any view is set up. The scroll target in it is not used here but
// later, in OnSetupDone.
void ShopWindow::Setup(const ShopWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (_currencyCoinView) _currencyCoinView->Setup();
    if (_currencyGemView) _currencyGemView->Setup();
    if (_currencyEnergyView) _currencyEnergyView->Setup();
    if (_bundleSectionView) _bundleSectionView->Setup();
    if (_dailySupplySectionView) _dailySupplySectionView->Setup();
    if (_flashSaleSectionView) _flashSaleSectionView->Setup();
    if (_boosterSectionView) _boosterSectionView->Setup();
    if (_noAdsSectionView) _noAdsSectionView->Setup();
    for (BundleOfferView* view : _hostedOfferViews) view->Setup();
    // Decided once, as the window opens.
    if (_stickerPackSectionView) {
        // A missing service counts the same as an inactive collection: the section is switched off
        // and not set up, so it makes no subscriptions. A collection that starts while the window
        // is open does not bring it back.
        if (_stickers && _stickers->isStickerCollectionActive().Value()) _stickerPackSectionView->Setup();
        else _stickerPackSectionView->node().SetActive(false);
    }
    // The gem section is the only one given data here, since its packs can be sold from other
    // places and need to know this one.
    if (_gemSectionView) _gemSectionView->Setup(GemSectionViewData{kGemPlacement, kWindowName, kGemWindowSource, nullptr});
}

// The base's own step is awaited first, so the scroll starts only after it has finished. Without
// data the list stays at its initial position.
task::Task<void> ShopWindow::OnSetupDone() {
    co_await WindowWithCloseButton::OnSetupDone();
    if (_data) ScrollTo(_data->ScrollTo);
}

// Null means an unknown value or a section the template lacks. A section that is switched off
// still returns its node.
platform::scene::Node* ShopWindow::SectionNode(EShopSectionType section) const {
    // Converting the section pointers to their common base needs their full definitions, not just
    // the forward declarations in the header.
    platform::scene::Component* view = nullptr;
    switch (section) {
    case EShopSectionType::Bundles: view = _bundleSectionView; break;
    case EShopSectionType::DailySupply: view = _dailySupplySectionView; break;
    case EShopSectionType::Boosters: view = _boosterSectionView; break;
    case EShopSectionType::StickerPacks: view = _stickerPackSectionView; break;
    case EShopSectionType::FlashSales: view = _flashSaleSectionView; break;
    case EShopSectionType::Gems: view = _gemSectionView; break;
    case EShopSectionType::NoAds: view = _noAdsSectionView; break;
    default: break;
    }
    return view ? &view->node() : nullptr;
}

// Does nothing when the section, the scroll rect or the section's rectangle is missing. The layout
// is rebuilt before the scroll is started, because the target's position is taken from it.
void ShopWindow::ScrollTo(EShopSectionType section) {
    platform::scene::Node* target = SectionNode(section);
    if (!target || !_mainScrollRect) return;
    auto* rect = target->GetComponent<platform::ui::RectTransform>();
    if (!rect) return;
    // Right after the set-up the list has not been laid out yet.
    if (platform::ui::RectTransform* content = _mainScrollRect->content())
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // The layout's top padding is passed on as the offset: a padding of 40 gives 40, and no layout
    // group gives 0.
    const float offset = _mainLayoutGroup ? static_cast<float>(_mainLayoutGroup->padding().top) : 0.f;
    // The scroll is started and not awaited, so OnSetupDone can complete while the list is still
    // moving.
    Core::DebugExtension::ForgetWithReport(Core::ScrollRectExtension::ScrollTo(
        *_mainScrollRect, *rect, Core::EScrollPosition::Center, offset, true, kScrollSeconds));
}

} // namespace Orchardy::Scripts::Shop
