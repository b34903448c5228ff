#pragma once
#include "merge_field/boosters/IBrewingPot.h"
#include "merge_screen/tools/EToolLockState.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/ReadOnlyReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orchardy::Scripts::MergeScreen::Tools {

class PotionCraftEvent;

// One pot of the turntable. Its lock state and skin are the tool inventory's;
// the brewing it holds is written by the brewing itself.
class PotData final : public MergeField::IBrewingPot {
public:
    PotData(int32_t posIndex, const rx::IReadOnlyReactiveProperty<EToolLockState>& lockStateRx,
            const rx::IReadOnlyReactiveProperty<std::string>& skinIdRx, rx::Observable<bool> isActive);

    int32_t posIndex() const override { return _posIndex; }
    const rx::IReadOnlyReactiveProperty<EToolLockState>& lockStateRx() const { return _lockStateRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const { return _isActiveRx; }
    const rx::IReadOnlyReactiveProperty<std::string>& skinIdRx() const { return _skinIdRx; }
    rx::ReactiveProperty<std::shared_ptr<PotionCraftEvent>>& potionCraftEventRx() { return _potionCraftEventRx; }
    const rx::IReadOnlyReactiveProperty<std::shared_ptr<PotionCraftEvent>>& potionCraftEventRx() const {
        return _potionCraftEventRx;
    }

    bool isUnlocked() const { return _lockStateRx.Value() == EToolLockState::Unlocked; }
    // Holds a brewing, running or completed.
    bool isBusy() const override { return _potionCraftEventRx.Value() != nullptr; }
    bool isCompleted() const override;
    // The brew skipper shortens the brewing this pot holds.
    void SkipTime(int32_t seconds) override;

private:
    int32_t _posIndex;
    const rx::IReadOnlyReactiveProperty<EToolLockState>& _lockStateRx;
    const rx::IReadOnlyReactiveProperty<std::string>& _skinIdRx;
    rx::ReadOnlyReactiveProperty<bool> _isActiveRx;
    rx::ReactiveProperty<std::shared_ptr<PotionCraftEvent>> _potionCraftEventRx{nullptr};
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
