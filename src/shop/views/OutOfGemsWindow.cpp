/*
 * Fills the window that sells gem packs and closes it after a purchase. Set-up words the labels by
 * the reason for opening, then gives the gem section the purchase context and a callback. That
 * callback travels through the section to its cards, and the card that sold a pack calls it once
 * the grant is complete.
 */
#include "shop/views/OutOfGemsWindow.h"

#include "shop/views/GemSectionView.h"

#include "ui/hud/CurrencyGemView.h"
#include "core/reporting/DebugExtension.h"

#include "platform/scene/NodeLookup.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Shop {

OutOfGemsWindow::OutOfGemsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _gemViewPath(settings.GetString("currencyGemView", "")),
      _gemSectionPath(settings.GetString("gemSectionView", "")), _titlePath(settings.GetString("title", "")),
      _subtitlePath(settings.GetString("subtitle", "")) {}

void OutOfGemsWindow::Awake() {
    WindowWithCloseButton::Awake();
    _currencyGemView = platform::scene::FindComponentAt<UI::CurrencyGemView>(node(), _gemViewPath);
    _gemSectionView = platform::scene::FindComponentAt<GemSectionView>(node(), _gemSectionPath);
    _title = platform::scene::FindComponentAt<platform::ui::Text>(node(), _titlePath);
    _subtitle = platform::scene::FindComponentAt<platform::ui::Text>(node(), _subtitlePath);
}

void OutOfGemsWindow::Setup(const OutOfGemsWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (_currencyGemView) _currencyGemView->Setup();
    // Only a payment the gems did not cover opens the window as "auto"; the
    // top panel's plus opens it to buy gems at any balance.
    const bool outOfGems = data.openSource == kFailedPaymentSource;
    if (_title) _title->setText(outOfGems ? kOutOfGemsTitle : kMoreGemsTitle);
    if (_subtitle) _subtitle->setText(outOfGems ? kOutOfGemsSubtitle : kMoreGemsSubtitle);
    // Without the section there is nothing to sell, but the labels and balance are already set.
    if (!_gemSectionView) return;
    // Packs bought here carry this window's own open source.
    _gemSectionView->Setup(GemSectionViewData{kGemPlacement, kWindowName, data.openSource,
                                              [window = platform::scene::Ref<OutOfGemsWindow>(this)] {
                                                  // The callback may come long after the click, so it
                                                  // holds a Ref and does nothing once the window is
                                                  // gone.
                                                  if (window) window->OnPurchaseSucceed();
                                              }});
}

// Nobody waits for the closing, so its task is handed to the reporting helper.
void OutOfGemsWindow::OnPurchaseSucceed() { Core::DebugExtension::ForgetWithReport(CloseWindow()); }

} // namespace Orchardy::Scripts::Shop
