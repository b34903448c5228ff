#include "ui/hud/CurrencyGemView.h"

#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"

namespace Orchardy::Scripts::UI {

Rewards::ICurrencyStorage& CurrencyGemView::SelectStorage(Rewards::ICurrencyService& service) const {
    return service.gemsStorage();
}

} // namespace Orchardy::Scripts::UI
