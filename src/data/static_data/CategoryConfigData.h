/*
 * Holds one category's settings as a plain value that can be compared, hashed and printed.
 */
#pragma once
#include <cstddef>
#include <string>
#include <tuple>

namespace Orchardy::Scripts::Data {

// The balance of one merge chain.
struct CategoryConfigData {
    std::string id;
    bool isAllowInRandomOrders = false;

    bool operator==(const CategoryConfigData&) const = default;
    size_t Hash() const;
    std::string ToString() const;
    // The references are valid only while this record lives.
    auto Deconstruct() const { return std::tie(id, isAllowInRandomOrders); }
};

} // namespace Orchardy::Scripts::Data
