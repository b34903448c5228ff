/*
 * Sells energy packs for gems or for a watched advert, and tells listeners when the offer window
 * was closed without a purchase. One saved record holds the day's terms, and the inline getters
 * for price and free offer read straight from it, so a change to the record shows at the next
 * call. The same object acts as shop logic, window opener and save participant, so the three roles
 * share a single copy of that state.
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"
#include "promotions/IOutOfEnergyWindowOpener.h"
#include "promotions/PromotionServices.h"
#include "promotions/energy_offers/IOutOfEnergyService.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::Shop {
class IAdMediationService;
}

namespace Orchardy::Scripts::Promotions {

// The record "OutOfEnergyService"; written by the next save of all records.
struct OutOfEnergySaveData {
    Core::DateTime lastTimeEnergyPriceChanged{};
    // The literals 10 and 8 repeat _ENERGY_PACK_STARTING_PRICE and _ENERGY_AD_LIMIT_PER_DAY, which
    // are declared further down in the class. Change each pair together, or a fresh record starts
    // with different terms than the constants state.
    int32_t energyPrice = 10;
    int32_t energyAdsLeft = 8;
    bool isFreeEnergyOffer = false;

    // Compares member by member, so a field added to the struct takes part without further work,
    // as long as its type has an equality operator.
    bool operator==(const OutOfEnergySaveData&) const = default;
};
void to_json(nlohmann::json& json, const OutOfEnergySaveData& save);
void from_json(const nlohmann::json& json, OutOfEnergySaveData& save);

// Keeps the day's gem price and advert allowance, resets both at every UTC
// midnight (and at a launch on a later day), and opens the out-of-energy
// window for the field and the top panel.
class OutOfEnergyService final : public IOutOfEnergyService,
                                 public IOutOfEnergyWindowOpener,
                                 public Core::ManualPersistent<OutOfEnergySaveData>,
                                 public di::IInitializable,
                                 public di::IDisposable {
public:
    static constexpr int32_t _ENERGY_PACK_STARTING_PRICE = 10;
    // Multiplying by 2 from 10 gives 10, 20, 40, 80, 160, 320, so five steps land exactly on this
    // maximum. A new start or multiplier may no longer meet it exactly.
    static constexpr int32_t _ENERGY_PACK_MAX_PRICE = 320;
    static constexpr int32_t _ENERGY_PACK_PRICE_MULTIPLIER = 2;
    static constexpr int32_t _ENERGY_PACK_FOR_GEMS = 100;
    static constexpr int32_t _ENERGY_PACK_FOR_AD = 15;
    static constexpr int _PURCHASES_LIMIT = 5;
    static constexpr int32_t _ENERGY_AD_LIMIT_PER_DAY = 8;
    static constexpr int32_t _ENERGY_AD_LIMIT_PER_DAY_FOR_BUYERS = 4;
    static constexpr const char* _BASIC_ENERGY_REWARD = "EnergyCurrency1";
    static constexpr const char* kSpendReason = "energy";

    struct Dependencies {
        std::shared_ptr<Rewards::ICurrencyService> currency;
        std::shared_ptr<Rewards::IGrantRewardService> grants;
        // Absent: no advert offer.
        std::shared_ptr<Shop::IAdMediationService> ads;
        // Absent: every player counts as one without purchases.
        std::shared_ptr<Shop::IPurchaseService> purchases;
        std::shared_ptr<Core::IWindowService> windows;
        // Raw pointer: unlike the shared pointers above, it does not keep its target alive, so the
        // loop has to outlive its use here.
        platform::FrameLoop* loop = nullptr;
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit OutOfEnergyService(Dependencies dependencies);
    ~OutOfEnergyService() override;
    OutOfEnergyService(const OutOfEnergyService&) = delete;
    OutOfEnergyService& operator=(const OutOfEnergyService&) = delete;

    bool TryBuyEnergyForGems() override;
    void BuyEnergyForAd() override;
    // Hands out only the observable side, so callers can subscribe but cannot publish.
    rx::Observable<bool> isOutOfEnergyClosedWithoutPurchaseRx() const override {
        return _isOutOfEnergyClosedWithoutPurchase.AsObservable();
    }
    void OnWindowClosedWithoutPurchase() override { _isOutOfEnergyClosedWithoutPurchase.OnNext(true); }
    int32_t energyPriceInGems() const override { return _save.energyPrice; }
    int32_t energyForGems() const override { return _ENERGY_PACK_FOR_GEMS; }
    int32_t energyForAd() const override { return _ENERGY_PACK_FOR_AD; }
    bool isFreeEnergyOffer() const override { return _save.isFreeEnergyOffer; }
    bool isAdEnergyOfferAvailable() const override;

    void OpenOutOfEnergyWindow(const OutOfEnergyWindowData& data) override;

    void Initialize() override;
    void Dispose() override;

    std::optional<OutOfEnergySaveData> GetSave() override;
    void LoadSave(const OutOfEnergySaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    // A reference to the live record, not a snapshot: copy it to compare the state before and
    // after a call.
    const OutOfEnergySaveData& saveData() const { return _save; }
    int32_t energyAdsLeft() const { return _save.energyAdsLeft; }
    const Core::TimerV2& energyPriceTimer() const { return _energyPriceTimer; }

private:
    void ResetEnergyDay();
    void ResetIfAnotherDay();
    void RunEnergyPriceRestoreTimer();
    void GrantEnergy(int32_t amount);

    Dependencies _d;
    OutOfEnergySaveData _save;
    bool _loaded = false;
    bool _initialized = false;
    rx::Subject<bool> _isOutOfEnergyClosedWithoutPurchase;
    Core::TimerV2 _energyPriceTimer;
    // Members are destroyed in reverse order, so the subscriptions held here and in _collector go
    // before the timer, the subject and the record that their handlers may use. Keep these two
    // last.
    rx::Disposable _midnight;
    rx::CompositeDisposable _collector;
};

} // namespace Orchardy::Scripts::Promotions
