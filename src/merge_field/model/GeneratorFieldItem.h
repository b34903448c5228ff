#pragma once
#include "core/time/TimeSpan.h"
#include "merge_field/GeneratorConfig.h"
#include "merge_field/model/EEnergySpendMode.h"
#include "merge_field/model/FieldItem.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/ReactiveProperty.h"

#include <chrono>
#include <memory>

namespace Orchardy::Scripts::Core {
class TimerV2;
}

namespace Orchardy::Scripts::MergeField {

// A generator on the field: its charges, the cooldown after the last charge
// and the idle refill of a partly used generator. The field service decides
// when a charge is spent and where the product goes.
class GeneratorFieldItem final : public FieldItem {
public:
    // A partly used generator is full again this long after its last use.
    static constexpr Core::TimeSpan IDLE_COOLDOWN_DURATION = std::chrono::hours(6);

    // `fieldEnergySpendMode` is the field service's mode, followed when the
    // balance allows the energy-cost modifier; null keeps Default.
    GeneratorFieldItem(const rx::IReadOnlyReactiveProperty<EEnergySpendMode>* fieldEnergySpendMode,
                       ItemDescriptor descriptor, HexCoordinates coordinates, GeneratorConfig config);
    ~GeneratorFieldItem() override;

    const GeneratorConfig& config() const { return _config; }
    int32_t totalUsedCharges() const { return _totalUsedCharges; }
    int32_t charges() const { return _charges; }
    // Clamped to [0, configured charges]; reaching 0 starts the cooldown when there is one.
    void charges(int32_t value);

    const rx::IReadOnlyReactiveProperty<int32_t>& skipCostLeft() const { return _skipCostLeft; }
    const rx::IReadOnlyReactiveProperty<bool>& isSleepingRx() const { return _isSleepingRx; }
    const rx::IReadOnlyReactiveProperty<EEnergySpendMode>& energySpendMode() const { return _energySpendMode; }
    Core::TimerV2& cooldown() { return *_cooldown; }
    const Core::TimerV2& cooldown() const { return *_cooldown; }
    Core::TimerV2& idleCooldown() { return *_idleCooldown; }
    const Core::TimerV2& idleCooldown() const { return *_idleCooldown; }

    int32_t baseEnergyCostPerCharge() const { return _config.energyCostPerCharge; }
    int32_t skipCostFull() const { return _config.skipCost; }
    // The first product of a fresh generator may be its best one.
    bool isNextChargeHighestQuality() const { return _config.isFirstChargeHighestQuality && _totalUsedCharges == 0; }
    // What the next charge makes: the best (last) variant for a first charge of
    // highest quality, otherwise a draw by the variants' chances. Raises
    // std::runtime_error for a generator without variants, as its config does.
    std::string NextProductId(platform::Random& random) const;

    bool IsHasCharges(int32_t n) const { return _charges >= n; }
    // One spend, whatever n is; false and nothing changed when the charges do not suffice.
    bool TrySpendCharge(int32_t n);
    void SkipCooldown();
    // Nothing wakes it again: the field puts generators to sleep on closed cells.
    void Sleep() { _isSleepingRx.SetValue(true); }

    void SetupFromItemState(const FieldItemState& state) override;
    // Re-applies saved timers; also called when the app resumes.
    void SetCooldowns(const FieldItemState& state);
    void Dispose() override;

private:
    void WireRefills();
    void RecomputeSkipCost();
    void Refill() { _charges = _config.charges; }

    GeneratorConfig _config;
    int32_t _totalUsedCharges = 0;
    int32_t _charges = 0;
    rx::ReactiveProperty<int32_t> _skipCostLeft{0};
    rx::ReactiveProperty<bool> _isSleepingRx{false};
    rx::ReactiveProperty<EEnergySpendMode> _energySpendMode{EEnergySpendMode::Default};
    std::unique_ptr<Core::TimerV2> _cooldown;
    std::unique_ptr<Core::TimerV2> _idleCooldown;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::MergeField
