/*
 * Converts the currency record to and from JSON. Writing is a plain list of keys, while each
 * amount is read through one checked helper that tells a value that is no number from one that is
 * merely too large. The first is an error that stops the load; the second is reported and the load
 * goes on.
 */
#include "rewards/currency/CurrencyServiceSaveData.h"

#include "platform/json/WholeNumber.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

namespace {

// A missing key throws from at(), and a value that cannot be read as a whole number throws
// invalid_argument with its name and text.
int32_t ReadAmount(const nlohmann::json& json, const char* name) {
    const nlohmann::json& value = json.at(name);
    bool saturated = false;
    const auto amount = platform::json::SaturatedWholeNumber<int32_t>(value, &saturated);
    if (!amount) throw std::invalid_argument(fmt::format("{}: {} is no amount", name, value.dump()));
    if (saturated)
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[CurrencyService] saved {} {} is out of range; it is held at {}", name, value.dump(), *amount));
    return *amount;
}

} // namespace

// The keys must stay the same as those in from_json, or a record written here would fail to load.
void to_json(nlohmann::json& json, const CurrencyServiceSaveData& save) {
    json = nlohmann::json{{"coinAmount", save.coinAmount},
                          {"coinPromisedAmount", save.coinPromisedAmount},
                          {"gemsAmount", save.gemsAmount},
                          {"gemsPromisedAmount", save.gemsPromisedAmount},
                          {"energyAmount", save.energyAmount},
                          {"energyPromisedAmount", save.energyPromisedAmount},
                          {"lastEnergyRestoreTime", save.lastEnergyRestoreTime}};
}

// Fields are filled one after another, so when one throws, the earlier ones have already been
// overwritten.
void from_json(const nlohmann::json& json, CurrencyServiceSaveData& save) {
    save.coinAmount = ReadAmount(json, "coinAmount");
    save.coinPromisedAmount = ReadAmount(json, "coinPromisedAmount");
    save.gemsAmount = ReadAmount(json, "gemsAmount");
    save.gemsPromisedAmount = ReadAmount(json, "gemsPromisedAmount");
    save.energyAmount = ReadAmount(json, "energyAmount");
    save.energyPromisedAmount = ReadAmount(json, "energyPromisedAmount");
    json.at("lastEnergyRestoreTime").get_to(save.lastEnergyRestoreTime);
}

} // namespace Orchardy::Scripts::Rewards
