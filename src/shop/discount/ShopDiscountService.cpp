/*
 * Swaps base SKUs for cheaper store SKUs during a scheduled run, using a remote balance that is
 * parsed, checked as a whole and then kept. TryActivate ends the previous run, finds the new run's
 * config by id and starts a timer that lasts to the run's end, where Stop clears everything. The
 * two SKU mappings rest on different state: ToStoreSku uses the running config, while ToBaseSku
 * searches the whole balance, so an order can still be resolved once its run is over.
 */
#include "shop/discount/ShopDiscountService.h"

#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/JsonFields.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>

#include <set>

namespace Orchardy::Scripts::Shop {

void from_json(const nlohmann::json& j, ShopDiscountOverrideBalanceData& d) {
    d = {};
    d.skuBase = JsonFields::TextAt(j, "skuBase");
    d.skuDiscount = JsonFields::TextAt(j, "skuDiscount");
    d.discountPercent = JsonFields::IntAt(j, "discountPercent", 0);
}

void from_json(const nlohmann::json& j, ShopDiscountConfigBalanceData& d) {
    d = {};
    d.configId = JsonFields::TextAt(j, "configId");
    // When the field is not found the list stays unset. CheckOverrides lets that pass, so such a
    // config is valid but discounts nothing.
    if (JsonFields::Field(j, "overrides")) d.overrides = JsonFields::ListAt<ShopDiscountOverrideBalanceData>(j, "overrides");
}

void from_json(const nlohmann::json& j, ShopDiscountsBalanceData& d) {
    d = {};
    // Unlike a config's overrides, an unset list here is a problem: Problems answers "No configs"
    // and the balance is rejected.
    if (JsonFields::Field(j, "configs")) d.configs = JsonFields::ListAt<ShopDiscountConfigBalanceData>(j, "configs");
}

ShopDiscountsBalance::ShopDiscountsBalance(std::shared_ptr<const Core::IRemoteConfigService> remoteConfig)
    : _remoteConfig(std::move(remoteConfig)) {}

void ShopDiscountsBalance::Read() {
    // Leaving before _isRead is set lets a call made ahead of loading be repeated later with
    // effect.
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return;
    // Set before the parse and the check, so a broken balance is reported once and not fetched
    // again at every lookup.
    _isRead = true;
    auto record = _remoteConfig->GetJsonValue<ShopDiscountsBalanceData>(REMOTE_KEY);
    const auto problems = Problems(record ? &*record : nullptr);
    if (!problems.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("RemoteConfig key '{}' is missing or broken: no Shop discounts. {}", REMOTE_KEY, problems.front()));
        return;
    }
    _data = std::move(record);
}

// Null until a valid balance has been read. The pointer aims into _data, which is filled at most
// once, so it and the configs found through it last as long as this object.
const ShopDiscountsBalanceData* ShopDiscountsBalance::data() {
    Read();
    return _data ? &*_data : nullptr;
}

const ShopDiscountConfigBalanceData* ShopDiscountsBalance::Find(const std::string& configId) { return Find(data(), configId); }

const ShopDiscountConfigBalanceData* ShopDiscountsBalance::Find(const ShopDiscountsBalanceData* record,
                                                                const std::string& configId) {
    if (!record || !record->configs || configId.empty()) return nullptr;
    for (const auto& config : *record->configs)
        if (config && config->configId == configId) return &*config;
    return nullptr;
}

// The first row in config order that sells under this store SKU decides. No match gives nullopt,
// which ToBaseSku turns back into the SKU it was asked about.
std::optional<std::string> ShopDiscountsBalance::FindBaseSku(const ShopDiscountsBalanceData* record,
                                                             const std::string& storeSku) {
    if (!record || !record->configs || storeSku.empty()) return std::nullopt;
    for (const auto& config : *record->configs) {
        if (!config || !config->overrides) continue;
        for (const auto& row : *config->overrides)
            if (row && row->skuDiscount == storeSku) return row->skuBase;
    }
    return std::nullopt;
}

void ShopDiscountsBalance::CheckOverrides(
    const std::string& name, const std::optional<std::vector<std::optional<ShopDiscountOverrideBalanceData>>>& overrides,
    std::vector<std::string>& problems) {
    if (!overrides) return;
    std::set<std::string> bases;
    for (size_t j = 0; j < overrides->size(); ++j) {
        const std::string prefix = fmt::format("{}, row {}", name, j + 1);
        const auto& row = (*overrides)[j];
        if (!row || JsonFields::IsBlank(row->skuBase) || JsonFields::IsBlank(row->skuDiscount)) {
            problems.push_back(prefix + ": both skuBase and skuDiscount are needed");
            // A row with a blank SKU skips the other checks, so two rows without a base are not
            // also reported as duplicates of each other.
            continue;
        }
        if (row->skuDiscount == row->skuBase) problems.push_back(prefix + ": skuDiscount repeats skuBase");
        // The set covers a single config. The same base SKU may appear in several configs, because
        // one config at most is running at a time.
        if (!bases.insert(row->skuBase).second)
            problems.push_back(fmt::format("{}: '{}' is discounted twice in one config", prefix, row->skuBase));
        // Both ends are allowed: 1 and 99 pass, while 100 and the parser's default of 0 do not.
        if (row->discountPercent < MIN_PERCENT || row->discountPercent > MAX_PERCENT)
            problems.push_back(fmt::format("{}: discountPercent must be {} to {}", prefix, MIN_PERCENT, MAX_PERCENT));
    }
}

// Gathers the problems of all configs instead of stopping at the first, although Read puts just
// the first in its report. An empty result means the record can be used.
std::vector<std::string> ShopDiscountsBalance::Problems(const ShopDiscountsBalanceData* record) {
    if (!record) return {"No config"};
    std::vector<std::string> problems;
    if (!record->configs || record->configs->empty()) {
        problems.emplace_back("No configs");
        return problems;
    }
    std::set<std::string> ids;
    for (size_t i = 0; i < record->configs->size(); ++i) {
        const std::string number = fmt::format("config {}", i + 1);
        const auto& config = (*record->configs)[i];
        if (!config) {
            problems.push_back(number + ": empty");
            continue;
        }
        std::string name = config->configId;
        if (JsonFields::IsBlank(config->configId)) {
            problems.push_back(number + ": no configId");
            // A blank or repeated id cannot tell configs apart in the row messages, so the
            // position stands in for it: the first row of the second config is then named "config
            // 2, row 1".
            name = number;
        } else if (!ids.insert(config->configId).second) {
            problems.push_back(fmt::format("{}: configId '{}' is used twice", number, config->configId));
            name = number;
        }
        CheckOverrides(name, config->overrides, problems);
    }
    return problems;
}

// _balance is built from the member because the parameter has been moved from by then. This needs
// _remoteConfig to stay declared before _balance.
ShopDiscountService::ShopDiscountService(std::shared_ptr<IPurchaseService> purchases,
                                         std::shared_ptr<Core::IRemoteConfigService> remoteConfig, platform::FrameLoop* loop)
    : _purchases(std::move(purchases)), _remoteConfig(std::move(remoteConfig)), _timer(loop), _balance(_remoteConfig) {}

std::shared_ptr<ShopDiscountService> ShopDiscountService::Create(std::shared_ptr<IPurchaseService> purchases,
                                                                 std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                                                 platform::FrameLoop* loop) {
    auto service = std::make_shared<ShopDiscountService>(purchases, std::move(remoteConfig), loop);
    // Registration needs a shared_ptr to the finished service, which a constructor cannot supply,
    // so a service made without Create is not registered.
    if (purchases) purchases->RegisterSkuAliasProvider(service);
    return service;
}

ShopDiscountService::~ShopDiscountService() {
    // The subscription goes before the timer, because its callback holds a raw this and must not
    // run during teardown.
    _runSubscriptions.Dispose();
    if (!_timer.IsDisposed()) _timer.Dispose();
}

void ShopDiscountService::TryActivate(const Flow::Calendar::CalendarEventData* run) {
    // Comes ahead of every check, so a null run, a disabled switch or an unknown configId also
    // ends the discounts that were running.
    Stop();
    if (!run || !_remoteConfig || !_remoteConfig->GetBoolValue("shop_discounts_enabled", false)) return;
    const ShopDiscountConfigBalanceData* config = _balance.Find(run->configId);
    if (!config) {
        // A balance that is not loaded or was rejected gives null here and stays quiet, since Read
        // reports a rejected one itself. What remains is a valid balance without this id.
        if (_balance.data())
            Core::DebugExtension::ReportErrorAsException(
                fmt::format("[ShopDiscounts] {}: unknown configId '{}', no discounts", run->eventId, run->configId));
        return;
    }
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // In its coming-soon phase, or already over: nothing is discounted.
    if (now < run->startDate || now >= run->endDate) return;
    // The check above leaves now before endDate, so the duration is above zero: a 24-hour run
    // entered 6 hours after its start gets 18 hours.
    Run(*config, run->endDate - now);
}

void ShopDiscountService::Run(const ShopDiscountConfigBalanceData& config, Core::TimeSpan duration) {
    _config = config;
    _timer.Start(duration);
    _runSubscriptions = _timer.onTimerEndRx().Subscribe([this](const rx::Unit&) { Stop(); });
    // Raised last, so a listener that reacts to the change already finds the config and the
    // started timer.
    _isActiveRx.SetValue(true);
}

// Called from the timer's end as well as at the start of TryActivate, so it must also work with
// nothing running. The config is cleared before the flag drops, so a listener that asks for a
// discount at that moment gets none.
void ShopDiscountService::Stop() {
    _config.reset();
    _isActiveRx.SetValue(false);
    _runSubscriptions.Dispose();
    _timer.Stop(false);
}

bool ShopDiscountService::TryGetDiscount(const std::string& skuBase, ShopDiscountOverrideBalanceData& discount) const {
    if (!_isActiveRx.Value() || !_config || !_config->overrides) return false;
    for (const auto& row : *_config->overrides) {
        if (!row || row->skuBase != skuBase) continue;
        const auto purchases = _purchases.lock();
        // Without a store price the discounted product cannot be offered, so the answer is no
        // discount and ToStoreSku keeps the base SKU. The output argument is left untouched on
        // every false return.
        if (!purchases || purchases->GetPrice(row->skuDiscount).empty()) return false;
        discount = *row;
        return true;
    }
    return false;
}

std::optional<std::string> ShopDiscountService::ToStoreSku(const std::string& sku) {
    ShopDiscountOverrideBalanceData discount;
    return TryGetDiscount(sku, discount) ? discount.skuDiscount : sku;
}

std::optional<std::string> ShopDiscountService::ToBaseSku(const std::string& storeSku) {
    return ShopDiscountsBalance::FindBaseSku(_balance.data(), storeSku).value_or(storeSku);
}

} // namespace Orchardy::Scripts::Shop
