/*
 * Binds the shared counter logic to the coin storage; subscription and display come from the base
 * class.
 */
#include "ui/hud/CurrencyCoinView.h"

#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"

namespace Orchardy::Scripts::UI {

Rewards::ICurrencyStorage& CurrencyCoinView::SelectStorage(Rewards::ICurrencyService& service) const {
    return service.coinStorage();
}

} // namespace Orchardy::Scripts::UI
