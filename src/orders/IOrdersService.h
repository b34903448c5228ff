#pragma once
#include "platform/rx/ReactiveDictionary.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::Orders {

class OrderData;

// The orders on the board, by order id.
class IOrdersService {
public:
    virtual ~IOrdersService() = default;
    virtual const rx::ReactiveDictionary<int32_t, std::shared_ptr<OrderData>>& ordersRx() const = 0;
};

} // namespace Orchardy::Scripts::Orders
