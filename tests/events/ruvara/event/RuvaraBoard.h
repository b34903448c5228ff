#pragma once
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"

#include <memory>
#include <string>
#include <vector>

namespace ruvaratest {

namespace Orders = Orchardy::Scripts::Orders;

// A board of orders that adds and removes as told; nothing else of the orders service.
struct Board final : Orders::IOrdersService {
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    void RemoveOrder(int32_t orderId) override { orders.Remove(orderId); }
    std::shared_ptr<Orders::OrderData> CreateCustomOrder(const std::vector<std::string>& items, const std::string& clientId,
                                                         const std::string& name, int32_t craftTime, bool isSpecial) override {
        auto order = std::make_shared<Orders::OrderData>(nextId++, -1, Orchardy::Scripts::Data::EStaticOrderDifficulty::Undefined,
                                                         nullptr, name, craftTime, isSpecial);
        order->clientId(clientId);
        created.push_back(items);
        orders.Add(order->id(), order);
        return order;
    }
    // Claims an order the way the orders service does: completed, then off the board.
    void Claim(const std::shared_ptr<Orders::OrderData>& order) {
        order->SetStatus(Orders::EOrderStatus::Completed);
        orders.Remove(order->id());
    }
    Orders::OrdersDictionary orders;
    std::vector<std::vector<std::string>> created;
    int32_t nextId = 1;
};

} // namespace ruvaratest
