#pragma once
#include <optional>
#include <string>

namespace Orchardy::Scripts::Shop {

// Maps a base SKU to the store SKU it is sold under right now (a discount)
// and back. None means "the same SKU".
class ISkuAliasProvider {
public:
    virtual ~ISkuAliasProvider() = default;
    virtual std::optional<std::string> ToStoreSku(const std::string& sku) = 0;
    virtual std::optional<std::string> ToBaseSku(const std::string& storeSku) = 0;
};

} // namespace Orchardy::Scripts::Shop
