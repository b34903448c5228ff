#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Text form shared by every currency record: "Name { count = .., <balanceField> = .., source = .. }".
std::string CurrencyAnalyticText(std::string_view recordName, std::string_view balanceField, int32_t count,
                                 int32_t balance, const std::string& source);

// One currency change published on the global message broker: the amount
// gained or spent, the balance after it and the cause. `Kind` names the
// record and its balance field, and makes each event its own message type,
// since the broker routes by type.
template <class Kind>
class CurrencyAnalyticMessage {
public:
    CurrencyAnalyticMessage(int32_t count, int32_t balance, std::string source)
        : count_(count), balance_(balance), source_(std::move(source)) {}

    int32_t count() const { return count_; }
    int32_t balance() const { return balance_; }
    const std::string& source() const { return source_; }

    bool operator==(const CurrencyAnalyticMessage&) const = default;
    std::string ToString() const {
        return CurrencyAnalyticText(Kind::kRecordName, Kind::kBalanceField, count_, balance_, source_);
    }

private:
    int32_t count_;
    int32_t balance_;
    std::string source_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
