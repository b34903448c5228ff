/*
 * Shows the gem storage in the shared counter and opens the out-of-gems window from the plus
 * button.
 */
#include "ui/hud/CurrencyGemView.h"

#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "shop/OutOfGemsWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "core/extensions/utils/ReactiveUtils.h"

#include "platform/ui/Button.h"

namespace Orchardy::Scripts::UI {

Rewards::ICurrencyStorage& CurrencyGemView::SelectStorage(Rewards::ICurrencyService& service) const {
    return service.gemsStorage();
}

void CurrencyGemView::Setup() {
    CurrencyView::Setup();
    if (!plusButton()) return;
    Core::Utils::ReactiveUtils::BindClick(*plusButton(), [this] {
        PlaySound("ClickClip");
        // The window service is tested at the click, so without one the sound still plays and
        // nothing opens.
        if (const auto& windows = windowService())
            Core::DebugExtension::ForgetWithReport(windows->OpenFor(Shop::OutOfGemsWindowData{}, kOpenSource));
    }).AddTo(collector());
}

} // namespace Orchardy::Scripts::UI
