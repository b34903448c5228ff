/*
 * Declares a gems balance that adds no balance rules of its own: it only supplies the two report
 * hooks its base calls.
 */
#pragma once
#include "rewards/currency/ReportedCurrencyStorage.h"

namespace Orchardy::Scripts::Rewards {

// The player's gems.
class GemsStorage final : public ReportedCurrencyStorage {
public:
    GemsStorage(int32_t initAmount, std::string id, rx::MessageBroker& broker);

private:
    void PublishGained(int32_t addAmount, const std::string& source) override;
    void PublishSpent(int32_t subAmount, const std::string& source) override;
};

} // namespace Orchardy::Scripts::Rewards
