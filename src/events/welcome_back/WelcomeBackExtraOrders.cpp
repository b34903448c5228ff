/*
 * Works out how many cheap orders the panel lacks, picks them from the static orders and creates
 * them in the live orders service. AddExtraOrders runs the whole path: it collects the panel's
 * prices, lets CountToAdd turn them into a number, lets Pick choose that many orders and finds a
 * client for each with ClientFor. The class keeps no state, and Pick reaches its data through two
 * callbacks, so it depends on neither the repository nor the field configuration.
 */
#include "events/welcome_back/WelcomeBackExtraOrders.h"

#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "progress/tables/CharactersConfigRepository.h"

#include <algorithm>
#include <set>

namespace Orchardy::Scripts::SpecialEvents::WelcomeBack {

int WelcomeBackExtraOrders::CountToAdd(const WelcomeBackExtraOrdersBalanceData* config,
                                       const std::vector<int>& panelOrderPrices) {
    if (!config) return 0;
    // A panel holding exactly maxPanelOrders still gets extra orders.
    if (static_cast<int>(panelOrderPrices.size()) > config->maxPanelOrders) return 0;
    const auto cheap = std::count_if(panelOrderPrices.begin(), panelOrderPrices.end(),
                                     [config](int price) { return price < config->cheapOrderPrice; });
    // With the default limits, prices 50, 100 and 300 hold one cheap order, as 100 is not below
    // 100, so 2 - 1 = 1 is added. A surplus of cheap orders gives 0, not a negative count.
    return std::max(0, config->count - static_cast<int>(cheap));
}

std::string WelcomeBackExtraOrders::ItemsKey(const Data::StaticOrderV2& order) {
    std::vector<std::string> items = order.items ? *order.items : std::vector<std::string>{};
    // Sorting a copy makes the key independent of item order but keeps repeats: b, a, a becomes
    // "a|a|b", which differs from "a|b".
    std::sort(items.begin(), items.end());
    std::string key;
    for (size_t i = 0; i < items.size(); ++i) key += (i ? "|" : "") + items[i];
    return key;
}

std::vector<Data::StaticOrderV2> WelcomeBackExtraOrders::Pick(int playerLevel, int count,
                                                              const OrdersOfLevel& ordersOfLevel, const PriceFn& priceOf) {
    std::vector<Data::StaticOrderV2> picked;
    std::set<std::string> seen;
    // Level 10 starts at 8 and goes down only while orders are still lacking, so a nearer level
    // wins over a cheaper order further down. Player levels below 3 yield nothing.
    for (int level = playerLevel - SOURCE_LEVEL_OFFSET; level >= 1 && static_cast<int>(picked.size()) < count; --level) {
        struct Candidate {
            Data::StaticOrderV2 order;
            int price;
        };
        std::vector<Candidate> candidates;
        for (auto& order : ordersOfLevel(level)) {
            if (order.difficulty != Data::EStaticOrderDifficulty::Easy || !order.items || order.items->empty()) continue;
            const int price = priceOf(order);
            // A negative price marks an order with an unconfigured item, which is left out.
            if (price >= 0) candidates.push_back({std::move(order), price});
        }
        // The stable sort keeps the source order among equal prices, so the same data gives the
        // same pick.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.price < b.price; });
        for (auto& candidate : candidates) {
            if (static_cast<int>(picked.size()) >= count) break;
            // The set spans all visited levels, so a repeated item set is skipped even when it
            // comes from another level.
            if (seen.insert(ItemsKey(candidate.order)).second) picked.push_back(std::move(candidate.order));
        }
    }
    return picked;
}

int WelcomeBackExtraOrders::PriceOf(const MergeField::MergeFieldConfig& config, const Data::StaticOrderV2& order) {
    int sum = 0;
    if (!order.items) return sum;
    for (const auto& id : *order.items) {
        const MergeField::ItemConfig* item = config.TryGetItemConfig(id);
        // One unknown item voids the whole sum, because a partial price would make the order look
        // cheaper than it is.
        if (!item || !item->data) return -1;
        sum += item->data->orderPrice;
    }
    return sum;
}

std::string WelcomeBackExtraOrders::ClientFor(const Orders::IOrdersService& orders, const Data::StaticOrderV2& order,
                                              const Progress::CharactersConfigRepository* characters,
                                              platform::Random& random) {
    std::vector<std::string> excluded;
    for (const auto& [id, data] : orders.ordersRx()) {
        (void)id;
        // Clients of special orders count as taken too, although those orders are left out of the
        // price count.
        if (data) excluded.push_back(data->clientId());
    }
    const bool taken = std::find(excluded.begin(), excluded.end(), order.clientName) != excluded.end();
    if (!order.clientName.empty() && !taken) return order.clientName;
    if (!characters) return order.clientName;
    const auto character = characters->GetRandomCharacter(excluded, random);
    // With no free character the order keeps its own client name, even if that one is taken or
    // empty.
    return character ? character->id : order.clientName;
}

int WelcomeBackExtraOrders::AddExtraOrders(Orders::IOrdersService& orders, const WelcomeBackExtraOrdersBalanceData* config,
                                           int playerLevel, const Sources& sources) {
    if (!sources.staticOrders || !sources.fieldConfig || !sources.random) return 0;
    std::vector<int> prices;
    for (const auto& [id, order] : orders.ordersRx()) {
        (void)id;
        if (order && !order->isSpecial()) prices.push_back(order->EvaluateOrderPrice());
    }
    const int count = CountToAdd(config, prices);
    const auto* repository = sources.staticOrders;
    const auto* field = sources.fieldConfig;
    const auto picked = Pick(
        playerLevel, count,
        [repository](int level) {
            const auto& byLevel = repository->ordersByLevel();
            const auto it = byLevel.find(level);
            // Returns a copy, so Pick can move orders out of it without touching the repository.
            return it == byLevel.end() ? std::vector<Data::StaticOrderV2>{} : it->second;
        },
        [field](const Data::StaticOrderV2& order) { return PriceOf(*field, order); });
    // Pick lets through only orders with items, so the optional needs no check here. ClientFor
    // reads the live orders anew for each one.
    for (const auto& order : picked)
        orders.CreateCustomOrder(*order.items, ClientFor(orders, order, sources.characters, *sources.random), ORDER_NAME,
                                 -1, false);
    return static_cast<int>(picked.size());
}

} // namespace Orchardy::Scripts::SpecialEvents::WelcomeBack
