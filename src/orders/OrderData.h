#pragma once
#include "orders/EOrderStatus.h"
#include "orders/IngredientData.h"
#include "platform/rx/ReactiveProperty.h"

#include <vector>

namespace Orchardy::Scripts::Orders {

class OrderData {
public:
    rx::ReactiveProperty<EOrderStatus> statusRx{EOrderStatus::Open};
    std::vector<IngredientData> requirements;
};

} // namespace Orchardy::Scripts::Orders
