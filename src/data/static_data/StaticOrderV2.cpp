/*
 * Hashes and prints an order over the same six fields that its defaulted equality compares.
 */
#include "data/static_data/StaticOrderV2.h"

#include "data/static_data/HashCombine.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace Orchardy::Scripts::Data {

size_t StaticOrderV2::Hash() const {
    size_t seed = 0;
    HashCombine(seed, staticOrderId);
    HashCombine(seed, level);
    // The list's address is hashed, not its strings, to agree with equality: separate lists with
    // the same text make unequal orders.
    HashCombine(seed, items.get());
    HashCombine(seed, static_cast<int>(difficulty));
    HashCombine(seed, clientName);
    HashCombine(seed, overrideName);
    return seed;
}

std::string StaticOrderV2::ToString() const {
    // Lets a null list print as []. It is a named object because fmt::join only refers to its
    // range.
    const std::vector<std::string> none;
    return fmt::format("StaticOrderV2 {{ staticOrderId = {}, level = {}, items = [{}], difficulty = {}, clientName = {}, "
                       "overrideName = {} }}",
                       staticOrderId, level, fmt::join(items ? *items : none, ", "), static_cast<int>(difficulty),
                       clientName, overrideName);
}

} // namespace Orchardy::Scripts::Data
