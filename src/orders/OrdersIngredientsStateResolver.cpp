/*
 * Matches order requirements against the field, the storage and the shop, and writes the results
 * into reactive properties of ingredients, orders and field items. A resolve indexes the usable
 * field items by chain once, runs the open orders against that index, then writes the item states
 * in a final pass and publishes one message. Orders do not compete: each starts with no cells
 * claimed, so one item may serve several orders at once. GetMostPotentialOrderStatus reads the
 * order id and item states the last resolve left, so it is meaningful only after one. Shop marks
 * are synced separately.
 */
#include "orders/OrdersIngredientsStateResolver.h"

#include "merge_field/ECellState.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "orders/OrderData.h"
#include "orders/OrderMessages.h"
#include "platform/rx/MessageBroker.h"
#include "shop/IShopService.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orchardy::Scripts::Orders {

namespace {
using MergeField::ECellState;
using MergeField::HexCell;

// An item on an open or pot cell, outside a bubble.
const MergeField::FieldItem* QualifyingItem(const HexCell* cell) {
    if (!cell || !cell->hasItem()) return nullptr;
    const ECellState state = cell->stateReactive();
    if (state != ECellState::Open && state != ECellState::Special) return nullptr;
    const auto& item = cell->itemReactive();
    return item->isBubbled() ? nullptr : item.get();
}

// The field's qualifying items by chain, each chain's in cell order: an
// ingredient reads only the cells of its own chain, not every cell of the
// field, which a board of many orders does thousands of times a resolve.
struct FieldMatch {
    int32_t index;
    int32_t lvl;
    bool isPot;
};
using FieldByChain = std::unordered_map<std::string, std::vector<FieldMatch>>;

FieldByChain QualifyingItemsByChain(const MergeField::IReadOnlyMergeFieldState& field, int32_t cellTotal) {
    FieldByChain byChain;
    // Ascending order decides what is claimed first: with equal items on cells 4 and 9, the first
    // ingredient asking for them takes 4.
    for (int32_t index = 0; index < cellTotal; ++index) {
        const HexCell* cell = field[index];
        const MergeField::FieldItem* item = QualifyingItem(cell);
        if (!item) continue;
        const auto& descriptor = item->descriptor();
        byChain[descriptor.categoryId].push_back({index, descriptor.lvl, cell->stateReactive() == ECellState::Special});
    }
    return byChain;
}

bool CountsAsCompleted(EIngredientMatchState state) {
    return state == EIngredientMatchState::Completed || state == EIngredientMatchState::CraftReady;
}
} // namespace

OrdersIngredientsStateResolver::OrdersIngredientsStateResolver(
    const OrdersDictionary& orders, rx::ReactiveProperty<int32_t>& mostPotentialOrderRx,
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState, std::shared_ptr<const IItemStorageService> itemStorage,
    std::shared_ptr<Shop::IShopService> shop, const rx::ReactiveCollection<std::shared_ptr<OrderData>>& externalOrders,
    rx::MessageBroker& broker)
    : _orders(orders), _mostPotentialOrderRx(mostPotentialOrderRx), _fieldState(std::move(fieldState)),
      _itemStorage(std::move(itemStorage)), _shop(std::move(shop)), _externalOrders(externalOrders), _broker(broker) {}

// External orders are listed whatever their status, while board orders must be open. The result
// holds its own shared pointers, so an observer that changes the board during a resolve neither
// disturbs the loop nor destroys an order in use.
std::vector<OrdersIngredientsStateResolver::Looked> OrdersIngredientsStateResolver::EnumerateOpenOrders() const {
    std::vector<Looked> looked;
    for (const auto& [id, order] : _orders)
        if (order->status() == EOrderStatus::Open) looked.push_back({order, false});
    for (const auto& order : _externalOrders) looked.push_back({order, true});
    return looked;
}

void OrdersIngredientsStateResolver::UpdateOrderIngredientsState() {
    // Minus one means that no board order is complete. Code reacting in the middle of a resolve
    // may see it before the first complete order replaces it.
    _mostPotentialOrderRx.SetValue(-1);
    const int32_t cellTotal = _fieldState->cellTotalCount();
    // States collect here and rise across orders from Default through Matched to Completed; a
    // later incomplete order never lowers a cell, since it changes just Default ones. The clamp
    // keeps a negative count from turning into a huge size.
    std::vector<EIngredientMatchState> cellStates(static_cast<size_t>(std::max(0, cellTotal)), EIngredientMatchState::Default);
    int32_t bestFullPotCount = 0;
    int32_t bestPotCount = 0;
    const FieldByChain field = QualifyingItemsByChain(*_fieldState, cellTotal);
    static const std::vector<FieldMatch> kNone;

    for (const auto& [order, isExternal] : EnumerateOpenOrders()) {
        const size_t count = order->requirements.size();
        std::vector<EIngredientMatchState> states(count, EIngredientMatchState::Default);
        size_t missing = count;
        int32_t potCount = 0;
        // `claimed` gives a cell to at most one ingredient of this order, while `matching` keeps
        // every cell that fits. If one level 2 item is required and three lie on the field, one is
        // claimed, but all three are marked Completed once the order is complete.
        std::set<int32_t> claimed;
        std::set<int32_t> matching;
        for (size_t i = 0; i < count; ++i) {
            const IngredientData& ingredient = order->requirements[i];
            ingredient.isInStorageRx().SetValue(false);
            ingredient.isOnFieldRx().SetValue(false);
            const auto chain = field.find(ingredient.categoryId());
            for (const FieldMatch& match : chain == field.end() ? kNone : chain->second) {
                if (match.lvl != ingredient.lvl()) continue;
                const int32_t index = match.index;
                const bool isPot = match.isPot;
                auto& cellState = cellStates[static_cast<size_t>(index)];
                if (cellState == EIngredientMatchState::Default) cellState = EIngredientMatchState::Matched;
                matching.insert(index);
                if (missing > 0 && states[i] != EIngredientMatchState::Matched) {
                    if (claimed.count(index) > 0) {
                        if (isPot) ++potCount;
                    } else {
                        claimed.insert(index);
                        states[i] = EIngredientMatchState::Matched;
                        ingredient.isOnFieldRx().SetValue(true);
                        if (isPot) ++potCount;
                        ingredient.isInStorageRx().SetValue(false);
                        --missing;
                    }
                } else if (states[i] == EIngredientMatchState::Matched) {
                    if (isPot) ++potCount;
                }
            }
            const bool stored = _itemStorage && _itemStorage->IsStored(ingredient.itemConfig().descriptor);
            ingredient.isInStorageRx().SetValue(stored);
            // Storage fills in only for an ingredient the field did not serve. Without this test
            // an item present in both places would lower `missing` twice, and being unsigned it
            // could wrap past zero.
            if (!ingredient.isOnFieldRx().Value() && stored) {
                states[i] = EIngredientMatchState::Matched;
                --missing;
            }
        }
        // Written after the whole order is checked, because a complete order shows Completed on
        // all its ingredients, while an incomplete one shows Matched or Default for each
        // separately.
        for (size_t i = 0; i < count; ++i)
            order->requirements[i].stateRx().SetValue(missing > 0 ? states[i] : EIngredientMatchState::Completed);
        if (missing > 0) {
            order->ingredientsReadyRx().SetValue(false);
            continue;
        }
        if (!isExternal) {
            if (_mostPotentialOrderRx.Value() == -1) {
                _mostPotentialOrderRx.SetValue(order->id());
            } else if (potCount == static_cast<int32_t>(count) && potCount >= bestFullPotCount) {
                _mostPotentialOrderRx.SetValue(order->id());
                bestFullPotCount = potCount;
            } else if (potCount > bestPotCount) {
                _mostPotentialOrderRx.SetValue(order->id());
                bestPotCount = potCount;
            }
        }
        order->ingredientsReadyRx().SetValue(true);
        for (int32_t index : matching) cellStates[static_cast<size_t>(index)] = EIngredientMatchState::Completed;
    }

    // Items that serve no order, bubbled ones included, receive Default here, which clears the
    // marks of an earlier resolve.
    for (int32_t index = 0; index < cellTotal; ++index) {
        const HexCell* cell = (*_fieldState)[index];
        if (cell && cell->hasItem()) cell->itemReactive()->stateRx().SetValue(cellStates[static_cast<size_t>(index)]);
    }
    _broker.Publish(OrderIngredientsStateChangedMessage{});
}

void OrdersIngredientsStateResolver::SyncAllIngredientsWithShop() {
    for (const auto& looked : EnumerateOpenOrders()) SyncSingleOrderIngredientsWithShop(*looked.order);
}

void OrdersIngredientsStateResolver::SyncSingleOrderIngredientsWithShop(const OrderData& order) {
    // Without a shop or an offer list the mark becomes false for each ingredient rather than
    // keeping its old value. An offer counts when stock remains, it is bought with gems or an
    // advertisement, and it sells the exact item id.
    std::shared_ptr<const std::vector<Shop::SupplyOfferData>> offers = _shop ? _shop->GetFlashSaleOffers() : nullptr;
    for (const auto& ingredient : order.requirements) {
        bool inShop = false;
        if (offers)
            for (const auto& offer : *offers) {
                if (offer.countLeft < 1) continue;
                if (offer.purchaseType != Shop::EPurchaseType::Advertisement && offer.purchaseType != Shop::EPurchaseType::Gems) continue;
                if (offer.reward.id() != ingredient.itemConfig().descriptor.id) continue;
                inShop = true;
                break;
            }
        ingredient.isInShopRx().SetValue(inShop);
    }
}

EMostPotentialOrderStatus OrdersIngredientsStateResolver::GetMostPotentialOrderStatus(
    std::optional<std::vector<int32_t>>& itemsToCompleteOrder) const {
    itemsToCompleteOrder.reset();
    const int32_t id = _mostPotentialOrderRx.Value();
    if (id < 0) return EMostPotentialOrderStatus::NoOrder;
    std::shared_ptr<OrderData> order;
    // The order may have left the board since the last resolution.
    if (!_orders.TryGet(id, order) || !order) return EMostPotentialOrderStatus::NoOrder;

    // A copy, so that each cell found strikes off one requirement. With A, A and B required, pots
    // holding A and B, and another completed A on an open cell, the pots give two, the field scan
    // gives the third, and the result is WrongIngredientsPlacement with three indexes.
    std::vector<IngredientData> left = order->requirements;
    const size_t needed = left.size();
    std::vector<int32_t> found;
    auto match = [&](const HexCell* cell) {
        if (!cell || !cell->hasItem()) return found.size() >= needed;
        const auto& item = cell->itemReactive();
        if (!CountsAsCompleted(item->stateRx().Value())) return found.size() >= needed;
        if (std::find(found.begin(), found.end(), cell->index()) != found.end()) return found.size() >= needed;
        auto it = std::find_if(left.begin(), left.end(), [&](const IngredientData& i) { return i.SameAs(item->descriptor()); });
        if (it != left.end()) {
            left.erase(it);
            found.push_back(cell->index());
        }
        return found.size() >= needed;
    };

    const auto& pots = _fieldState->specialCells();
    bool reached = false;
    for (const HexCell* pot : pots)
        if ((reached = match(pot))) break;
    if (reached) {
        // All the required items are in pots, but Ready also demands that nothing else is there. A
        // surplus copy counts as foreign too, because its index is not in `found`.
        bool foreign = false;
        for (const HexCell* pot : pots)
            if (pot && pot->hasItem() && std::find(found.begin(), found.end(), pot->index()) == found.end()) foreign = true;
        if (!foreign) return EMostPotentialOrderStatus::Ready;
        itemsToCompleteOrder = found;
        return EMostPotentialOrderStatus::WrongIngredientsPlacement;
    }
    for (int32_t index = 0; index < _fieldState->cellTotalCount() && !reached; ++index) {
        const HexCell* cell = (*_fieldState)[index];
        if (!cell || cell->stateReactive() != ECellState::Open || !cell->hasItem()) continue;
        reached = match(cell);
    }
    // Only cells were searched, so an order completed partly from storage ends here although its
    // ingredients are marked ready.
    if (!reached) return EMostPotentialOrderStatus::NotAllIngredientsFound;
    itemsToCompleteOrder = found;
    return EMostPotentialOrderStatus::WrongIngredientsPlacement;
}

} // namespace Orchardy::Scripts::Orders
