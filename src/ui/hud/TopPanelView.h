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
class PlayerAvatarView;
class XpView;

// The head-up display of the main screens: the player's avatar with level and
// experience, coins, energy and gems. Its counters are where collected
// rewards fly to.
//
// Template settings (paths below the panel): "avatarView", "xpView" (the
// panel's own experience view; without one the avatar's serves),
// "coinCurrency", "energyCurrency", "gemCurrency" and
// "defaultAnimationAnchor" (where other rewards fly; empty: the panel itself),
// "shopButton" (optional: the shop's button view, set up last).
class TopPanelView final : public Core::InnerView<> {
public:
    explicit TopPanelView(platform::scene::ComponentSettings& settings);
    ~TopPanelView() override;

    using InnerView::Setup;
    // Sets up the panel's own experience view when it has one, otherwise the
    // avatar (which sets up its experience view), then the counters.
    void Setup() override;

    // The counter for a currency category ("XpCurrency", "CoinCurrency",
    // "EnergyCurrency", "GemCurrency", exact names); any other name gets the
    // default anchor, which does not react to arrivals.
    ICurrencyView* GetCurrencyAnchorByItemCategory(const std::string& itemCategory) const;

    PlayerAvatarView* avatarView() const { return ResolveViews()._avatarView; }
    // The panel's own experience view; null when the avatar carries it.
    XpView* xpView() const { return ResolveViews()._xpView; }
    CurrencyCoinView* coinCurrency() const { return ResolveViews()._coinCurrency; }
    CurrencyEnergyView* energyCurrency() const { return ResolveViews()._energyCurrency; }
    CurrencyGemView* gemCurrency() const { return ResolveViews()._gemCurrency; }
    // The shop's button lives with the shop; the panel only sets it up.
    Core::InnerView<>* shopButton() const { return ResolveViews()._shopButton; }

private:
    // The counters are found on first use: the panel wakes before its children's components exist.
    TopPanelView& ResolveViews() const;
    void FindViews();
    void SetupCurrency();

    std::string _avatarPath, _xpPath, _coinPath, _energyPath, _gemPath, _defaultAnchorPath, _shopButtonPath;
    PlayerAvatarView* _avatarView = nullptr;
    XpView* _xpView = nullptr;
    CurrencyCoinView* _coinCurrency = nullptr;
    CurrencyEnergyView* _energyCurrency = nullptr;
    CurrencyGemView* _gemCurrency = nullptr;
    Core::InnerView<>* _shopButton = nullptr;
    std::unique_ptr<DefaultCurrencyView> _defaultCurrencyView;
    bool _resolved = false;
};

} // namespace Orchardy::Scripts::UI
