/*
 * Builds a price label from an amount and a currency code, and hands back the caller's fallback
 * text when either is unusable.
 */
#include "shop/purchases/PriceFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Orchardy::Scripts::Shop {

namespace {

std::string TrimmedUpper(const std::string& text) {
    auto begin = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto end = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    std::string out = begin < end ? std::string(begin, end) : std::string();
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

std::string PriceFormat::Iso(double amount, const std::string& isoCurrencyCode, const std::string& storeFallback) {
    const std::string code = TrimmedUpper(isoCurrencyCode);
    // The negated comparison also sends a NaN amount to the fallback.
    if (!(amount > 0) || code.empty()) return storeFallback;
    const bool whole = std::floor(amount) == amount;
    // 5.0 with " usd " gives "USD 5", and 4.5 gives "USD 4.50".
    return whole ? fmt::format("{} {:.0f}", code, amount) : fmt::format("{} {:.2f}", code, amount);
}

} // namespace Orchardy::Scripts::Shop
