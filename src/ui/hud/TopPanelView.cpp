/*
 * Collects the panel's child views, sets them up and tells flying rewards which view to head for.
 * Lookup is lazy: Setup, the getters and GetCurrencyAnchorByItemCategory go through ResolveViews,
 * which runs FindViews once and afterwards relies on the stored pointers. Apart from the default
 * view, which the panel owns, a pointer may be null, so it is tested before use.
 */
#include "ui/hud/TopPanelView.h"

#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"
#include "ui/hud/DefaultCurrencyView.h"
#include "ui/hud/PlayerAvatarView.h"
#include "ui/hud/XpView.h"

#include "ui/hud/HudViewLookup.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

namespace Orchardy::Scripts::UI {

namespace {

template <class T>
T* ViewAt(platform::scene::Node& root, const std::string& path, const char* what) {
    return Hud::ViewAt<T>(root, path, what, "TopPanelView");
}

// Either experience view may be left out of a panel; one that is named must be there.
template <class T>
T* OptionalViewAt(platform::scene::Node& root, const std::string& path, const char* what) {
    return path.empty() ? nullptr : ViewAt<T>(root, path, what);
}

} // namespace

TopPanelView::TopPanelView(platform::scene::ComponentSettings& settings)
    : _avatarPath(settings.GetString("avatarView", "")),
      _xpPath(settings.GetString("xpView", "")),
      _coinPath(settings.GetString("coinCurrency", "")),
      _energyPath(settings.GetString("energyCurrency", "")),
      _gemPath(settings.GetString("gemCurrency", "")),
      _defaultAnchorPath(settings.GetString("defaultAnimationAnchor", "")),
      _shopButtonPath(settings.GetString("shopButton", "")) {}

// Defined here because unique_ptr needs the complete DefaultCurrencyView to delete it, and the
// header only declares that class.
TopPanelView::~TopPanelView() = default;

TopPanelView& TopPanelView::ResolveViews() const {
    auto& self = const_cast<TopPanelView&>(*this);
    if (!_resolved) self.FindViews();
    return self;
}

void TopPanelView::FindViews() {
    // Set before the search, so a view that isn't found is logged once and not looked for again;
    // the first call therefore has to wait until the children's components exist.
    _resolved = true;
    _avatarView = OptionalViewAt<PlayerAvatarView>(node(), _avatarPath, "PlayerAvatarView");
    _xpView = OptionalViewAt<XpView>(node(), _xpPath, "XpView");
    if (!_avatarView && !_xpView) platform::Log::Error("[TopPanelView] {}: neither an avatar nor an XpView", node().path());
    _coinCurrency = ViewAt<CurrencyCoinView>(node(), _coinPath, "CurrencyCoinView");
    _energyCurrency = ViewAt<CurrencyEnergyView>(node(), _energyPath, "CurrencyEnergyView");
    _gemCurrency = ViewAt<CurrencyGemView>(node(), _gemPath, "CurrencyGemView");
    platform::scene::Node* anchor = _defaultAnchorPath.empty() ? nullptr : node().Find(_defaultAnchorPath);
    // Falling back to the panel's node gives the default view a non-null anchor.
    _defaultCurrencyView = std::make_unique<DefaultCurrencyView>(anchor ? anchor : &node());
    _shopButton = OptionalViewAt<Core::InnerView<>>(node(), _shopButtonPath, "ShopButtonView");
}

void TopPanelView::Setup() {
    InnerView::Setup();
    ResolveViews();
    if (_xpView) _xpView->Setup();
    else if (_avatarView) _avatarView->Setup();
    SetupCurrency();
    if (_shopButton) _shopButton->Setup();
}

void TopPanelView::SetupCurrency() {
    if (_coinCurrency) _coinCurrency->Setup();
    if (_energyCurrency) _energyCurrency->Setup();
    if (_gemCurrency) _gemCurrency->Setup();
}

ICurrencyView* TopPanelView::GetCurrencyAnchorByItemCategory(const std::string& itemCategory) const {
    ResolveViews();
    ICurrencyView* found = nullptr;
    // The avatar's experience view is found in its Awake; before that, this branch gives null and
    // the default view is returned.
    if (itemCategory == "XpCurrency") found = _xpView ? _xpView : (_avatarView ? _avatarView->xpView() : nullptr);
    else if (itemCategory == "CoinCurrency") found = _coinCurrency;
    else if (itemCategory == "EnergyCurrency") found = _energyCurrency;
    else if (itemCategory == "GemCurrency") found = _gemCurrency;
    // Covers a known category whose counter is missing as well as an unknown name, so the result
    // is not null.
    return found ? found : _defaultCurrencyView.get();
}

} // namespace Orchardy::Scripts::UI
