#pragma once
#include "rewards/currency/ICurrency.h"
#include "rewards/currency/ICurrencyAccumulator.h"
#include "rewards/currency/ICurrencyHolder.h"
#include "rewards/currency/ICurrencySpender.h"

namespace Orchardy::Scripts::Rewards {

// The storage of one currency, every role together.
class ICurrencyStorage : public ICurrencyHolder, public ICurrency, public ICurrencySpender, public ICurrencyAccumulator {};

} // namespace Orchardy::Scripts::Rewards
