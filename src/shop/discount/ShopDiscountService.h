#pragma once
#include "core/time/TimerV2.h"
#include "flow/calendar/ICalendarFeature.h"
#include "shop/purchases/ISkuAliasProvider.h"

#include "platform/rx/ReactiveProperty.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Shop {

class IPurchaseService;

struct ShopDiscountOverrideBalanceData {
    std::string skuBase;
    std::string skuDiscount;
    int32_t discountPercent = 0;
};

struct ShopDiscountConfigBalanceData {
    std::string configId;
    // None: the balance has no list. Null rows stay as missing ones.
    std::optional<std::vector<std::optional<ShopDiscountOverrideBalanceData>>> overrides;
};

struct ShopDiscountsBalanceData {
    std::optional<std::vector<std::optional<ShopDiscountConfigBalanceData>>> configs;
};

void from_json(const nlohmann::json& j, ShopDiscountOverrideBalanceData& d);
void from_json(const nlohmann::json& j, ShopDiscountConfigBalanceData& d);
void from_json(const nlohmann::json& j, ShopDiscountsBalanceData& d);

// "shop_discounts_balance", read at most once per start of the game, on its
// first use after remote configuration has loaded; one problem anywhere
// rejects the whole balance.
class ShopDiscountsBalance {
public:
    static constexpr const char* REMOTE_KEY = "shop_discounts_balance";
    static constexpr int MIN_PERCENT = 1;
    static constexpr int MAX_PERCENT = 99;

    explicit ShopDiscountsBalance(std::shared_ptr<const Core::IRemoteConfigService> remoteConfig);

    const ShopDiscountsBalanceData* data();
    const ShopDiscountConfigBalanceData* Find(const std::string& configId);
    void Read();

    static const ShopDiscountConfigBalanceData* Find(const ShopDiscountsBalanceData* record, const std::string& configId);
    static std::optional<std::string> FindBaseSku(const ShopDiscountsBalanceData* record, const std::string& storeSku);
    static std::vector<std::string> Problems(const ShopDiscountsBalanceData* record);
    static void CheckOverrides(const std::string& name,
                               const std::optional<std::vector<std::optional<ShopDiscountOverrideBalanceData>>>& overrides,
                               std::vector<std::string>& problems);

private:
    std::shared_ptr<const Core::IRemoteConfigService> _remoteConfig;
    std::optional<ShopDiscountsBalanceData> _data;
    bool _isRead = false;
};

class IShopDiscountService {
public:
    virtual ~IShopDiscountService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const = 0;
    virtual const Core::TimerV2& timer() const = 0;
    // The running discount of a base SKU whose discounted product the store knows.
    virtual bool TryGetDiscount(const std::string& skuBase, ShopDiscountOverrideBalanceData& discount) const = 0;
};

// During a scheduled run, some real-money offers are sold through cheaper
// store products: the purchase service charges the store SKU this maps a base
// SKU to and delivers an incoming order under its base SKU, also after the run.
// No save record: after a restart it runs again only when the calendar hands
// it the run again.
class ShopDiscountService final : public IShopDiscountService,
                                  public Flow::Calendar::ICalendarFeature,
                                  public ISkuAliasProvider,
                                  public std::enable_shared_from_this<ShopDiscountService> {
public:
    static constexpr const char* FEATURE_NAME = "ShopDiscountPromotion";

    ShopDiscountService(std::shared_ptr<IPurchaseService> purchases, std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                        platform::FrameLoop* loop = nullptr);
    // Makes the service and registers it as the purchase service's alias provider.
    static std::shared_ptr<ShopDiscountService> Create(std::shared_ptr<IPurchaseService> purchases,
                                                       std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                                       platform::FrameLoop* loop = nullptr);
    ~ShopDiscountService() override;

    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return _isActiveRx; }
    const Core::TimerV2& timer() const override { return _timer; }
    bool TryGetDiscount(const std::string& skuBase, ShopDiscountOverrideBalanceData& discount) const override;

    const std::string& featureName() const override { return _featureName; }
    void TryActivate(const Flow::Calendar::CalendarEventData* run) override;

    std::optional<std::string> ToStoreSku(const std::string& sku) override;
    std::optional<std::string> ToBaseSku(const std::string& storeSku) override;

private:
    void Run(const ShopDiscountConfigBalanceData& config, Core::TimeSpan duration);
    void Stop();

    // The purchase service holds this service as its alias provider, so it is held weakly here.
    std::weak_ptr<IPurchaseService> _purchases;
    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    rx::ReactiveProperty<bool> _isActiveRx{false};
    Core::TimerV2 _timer;
    std::optional<ShopDiscountConfigBalanceData> _config;
    rx::Disposable _runSubscriptions;
    ShopDiscountsBalance _balance;
    const std::string _featureName = FEATURE_NAME;
};

} // namespace Orchardy::Scripts::Shop
