#include "shop/views/OutOfGemsWindow.h"

#include "shop/views/GemSectionView.h"

#include "ui/hud/CurrencyGemView.h"
#include "ui/reporting/DebugExtension.h"

#include "platform/scene/NodeLookup.h"
#include "platform/scene/Ref.h"

namespace Orchardy::Scripts::Shop {

OutOfGemsWindow::OutOfGemsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _gemViewPath(settings.GetString("currencyGemView", "")),
      _gemSectionPath(settings.GetString("gemSectionView", "")) {}

void OutOfGemsWindow::Awake() {
    WindowWithCloseButton::Awake();
    _currencyGemView = platform::scene::FindComponentAt<UI::CurrencyGemView>(node(), _gemViewPath);
    _gemSectionView = platform::scene::FindComponentAt<GemSectionView>(node(), _gemSectionPath);
}

void OutOfGemsWindow::Setup(const OutOfGemsWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (_currencyGemView) _currencyGemView->Setup();
    if (!_gemSectionView) return;
    // Packs bought here carry this window's own open source.
    _gemSectionView->Setup(GemSectionViewData{kGemPlacement, kWindowName, data.openSource,
                                              [window = platform::scene::Ref<OutOfGemsWindow>(this)] {
                                                  if (window) window->OnPurchaseSucceed();
                                              }});
}

void OutOfGemsWindow::OnPurchaseSucceed() { Core::DebugExtension::ForgetWithReport(CloseWindow()); }

} // namespace Orchardy::Scripts::Shop
