#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

namespace Orchardy::Scripts::Data {

// The balance of one item kind, as the merge field, flask, orders and shop read it.
struct ItemConfigData {
    std::string id;
    std::string foamColor;
    int32_t valuability = 0;
    int32_t orderPrice = 0;
    int32_t amount = 0;
    int32_t bubbleCloneChance = 0;
    int32_t bubblePopCost = 0;
    int32_t craftTime = 0;
    bool isRewardAble = false;
    bool isSellable = false;

    bool operator==(const ItemConfigData&) const = default;
    size_t Hash() const;
    std::string ToString() const;
    auto Deconstruct() const {
        return std::tie(id, foamColor, valuability, orderPrice, amount, bubbleCloneChance, bubblePopCost, craftTime,
                        isRewardAble, isSellable);
    }
};

} // namespace Orchardy::Scripts::Data
