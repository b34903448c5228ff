#pragma once
#include "ui/views/InnerView.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::UI {

class ICurrencyView;
class CurrencyCoinView;
class CurrencyEnergyView;
class CurrencyGemView;
class DefaultCurrencyView;
class XpView;

// The head-up display of the main screens: experience, coins, energy and
// gems. Its counters are where collected rewards fly to.
//
// Template settings (paths below the panel): "xpView", "coinCurrency",
// "energyCurrency", "gemCurrency" and "defaultAnimationAnchor" (where other
// rewards fly; empty: the panel itself).
class TopPanelView final : public Core::InnerView<> {
public:
    explicit TopPanelView(platform::scene::ComponentSettings& settings);
    ~TopPanelView() override;

    using InnerView::Setup;
    void Setup() override;

    // The counter for a currency category ("XpCurrency", "CoinCurrency",
    // "EnergyCurrency", "GemCurrency", exact names); any other name gets the
    // default anchor, which does not react to arrivals.
    ICurrencyView* GetCurrencyAnchorByItemCategory(const std::string& itemCategory) const;

    XpView* xpView() const { return ResolveViews()._xpView; }
    CurrencyCoinView* coinCurrency() const { return ResolveViews()._coinCurrency; }
    CurrencyEnergyView* energyCurrency() const { return ResolveViews()._energyCurrency; }
    CurrencyGemView* gemCurrency() const { return ResolveViews()._gemCurrency; }

private:
    // The counters are found on first use: the panel wakes before its children's components exist.
    TopPanelView& ResolveViews() const;
    void FindViews();
    void SetupCurrency();

    std::string _xpPath, _coinPath, _energyPath, _gemPath, _defaultAnchorPath;
    XpView* _xpView = nullptr;
    CurrencyCoinView* _coinCurrency = nullptr;
    CurrencyEnergyView* _energyCurrency = nullptr;
    CurrencyGemView* _gemCurrency = nullptr;
    std::unique_ptr<DefaultCurrencyView> _defaultCurrencyView;
    bool _resolved = false;
};

} // namespace Orchardy::Scripts::UI
