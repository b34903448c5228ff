#pragma once
#include "shop/ShopWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class LayoutGroup;
class ScrollRect;
} // namespace platform::ui
namespace Orchardy::Scripts::UI {
class CurrencyCoinView;
class CurrencyEnergyView;
class CurrencyGemView;
} // namespace Orchardy::Scripts::UI
namespace Orchardy::Scripts::Collections {
class IStickerCollectionService;
}

namespace Orchardy::Scripts::Shop {

class BoosterSectionView;
class BundleSectionView;
class DailySupplySectionView;
class FlashSaleSectionView;
class GemSectionView;
class NoAdsSectionView;
class BundleOfferView;
class StickerPackSectionView;

// The shop: every section in one vertical list, under the player's coins, gems and energy.
//
// Template settings: "closeButton", "currencyCoinView", "currencyGemView", "currencyEnergyView",
// "mainScrollRect", "mainLayoutGroup", "bundleSectionView", "dailySupplySectionView",
// "boosterSectionView", "stickerPackSectionView", "flashSaleSectionView", "gemSectionView",
// "noAdsSectionView", "hostedOfferViews" (paths of other features' bundle cards).
class ShopWindow final : public Core::WindowWithCloseButton<ShopWindowData> {
public:
    // Whatever opened the shop, its gem packs are sold under this context.
    static constexpr const char* kGemPlacement = "GemOfferCardView";
    static constexpr const char* kWindowName = "ShopWindow";
    static constexpr const char* kGemWindowSource = "badge_click";
    static constexpr float kScrollSeconds = 0.3f;

    explicit ShopWindow(platform::scene::ComponentSettings& settings);
    ~ShopWindow() override;

    using Core::WindowWithCloseButton<ShopWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<Collections::IStickerCollectionService> stickers) { _stickers = std::move(stickers); }

    void Setup(const ShopWindowData& data) override;
    task::Task<void> OnSetupDone() override;
    // A value that names no section leaves the list where it is.
    void ScrollTo(EShopSectionType section);

    BundleSectionView* bundleSection() const { return _bundleSectionView; }
    DailySupplySectionView* dailySupplySection() const { return _dailySupplySectionView; }
    BoosterSectionView* boosterSection() const { return _boosterSectionView; }
    StickerPackSectionView* stickerPackSection() const { return _stickerPackSectionView; }
    FlashSaleSectionView* flashSaleSection() const { return _flashSaleSectionView; }
    GemSectionView* gemSection() const { return _gemSectionView; }
    NoAdsSectionView* noAdsSection() const { return _noAdsSectionView; }
    // Cards of other features that the shop hosts and sets up with itself.
    const std::vector<BundleOfferView*>& hostedOfferViews() const { return _hostedOfferViews; }
    platform::ui::ScrollRect* mainScrollRect() const { return _mainScrollRect; }
    platform::scene::Node* SectionNode(EShopSectionType section) const;

protected:
    void Awake() override;

private:
    std::string _coinPath, _gemPath, _energyPath, _scrollPath, _layoutPath, _bundlePath, _dailyPath, _boosterPath,
        _stickerPath, _flashPath, _gemSectionPath, _noAdsPath;
    std::vector<std::string> _hostedOfferPaths;
    std::vector<BundleOfferView*> _hostedOfferViews;
    UI::CurrencyCoinView* _currencyCoinView = nullptr;
    UI::CurrencyGemView* _currencyGemView = nullptr;
    UI::CurrencyEnergyView* _currencyEnergyView = nullptr;
    platform::ui::ScrollRect* _mainScrollRect = nullptr;
    platform::ui::LayoutGroup* _mainLayoutGroup = nullptr;
    BundleSectionView* _bundleSectionView = nullptr;
    DailySupplySectionView* _dailySupplySectionView = nullptr;
    BoosterSectionView* _boosterSectionView = nullptr;
    StickerPackSectionView* _stickerPackSectionView = nullptr;
    FlashSaleSectionView* _flashSaleSectionView = nullptr;
    GemSectionView* _gemSectionView = nullptr;
    NoAdsSectionView* _noAdsSectionView = nullptr;
    std::shared_ptr<Collections::IStickerCollectionService> _stickers;
};

} // namespace Orchardy::Scripts::Shop
