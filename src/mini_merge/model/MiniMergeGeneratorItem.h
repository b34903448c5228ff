#pragma once
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/records/MiniMergeGeneratorTuning.h"
#include "platform/rx/CompositeDisposable.h"

#include <memory>

namespace Orchardy::Scripts::Core {
class ITimer;
}

namespace Orchardy::Scripts::MiniMerge {

// A board generator: charges per load and a refill countdown on the server
// clock after its last charge. A refill gives the whole load back at once.
class MiniMergeGeneratorItem final : public MiniMergeFieldItem {
public:
    // Throws std::logic_error for a tuning with fewer than 1 charge. Without a
    // countdown the generator makes its own (a TimerV2 on the current frame loop).
    MiniMergeGeneratorItem(MergeField::ItemDescriptor descriptor, MergeField::HexCoordinates coordinates,
                           MiniMergeGeneratorTuning tuning, std::shared_ptr<Core::ITimer> cooldown = nullptr);
    ~MiniMergeGeneratorItem() override;

    const MiniMergeGeneratorTuning& tuning() const { return _tuning; }
    int charges() const { return _charges; }
    int totalUsedCharges() const { return _totalUsedCharges; }
    Core::ITimer& cooldown() const { return *_cooldown; }
    bool ownsTimer() const { return _ownsTimer; }
    // The next charge is the first of a full load.
    bool isUntouched() const { return _charges == _tuning.charges; }
    bool HasCharges(int amount) const { return _charges >= amount; }

    // False with no charge left; the last charge starts the countdown (when it has one).
    bool TrySpendCharge();

    // Charges from the record; a saved countdown still running goes on for
    // what is left, one that ended while the board was closed refilled it.
    void SetupFromItemState(const MergeField::FieldItemState& state) override;
    void Dispose() override;

private:
    void Refill() { _charges = _tuning.charges; }

    MiniMergeGeneratorTuning _tuning;
    int _charges;
    int _totalUsedCharges = 0;
    std::shared_ptr<Core::ITimer> _cooldown;
    bool _ownsTimer;
    rx::CompositeDisposable _subscriptions;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::MiniMerge
