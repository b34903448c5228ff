/*
 * Keeps the progress of one item level as a set of bits, with the reward flag stored apart from
 * them. The queries are computed from these two reactive values, so there is no further state to
 * keep in step.
 */
#pragma once
#include "merge_field/discovery/IItemState.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orchardy::Scripts::MergeField {

class ItemState final : public IItemState {
public:
    ItemState(std::string id, int32_t lvl) : _id(std::move(id)), _lvl(lvl) {}

    const std::string& id() const override { return _id; }
    int32_t lvl() const override { return _lvl; }
    // A level that is only discovered still counts as locked.
    bool isLocked() const override { return !isUnlocked(); }
    bool isDiscovered() const override { return HasFlag(_stateRx.Value(), EItemState::Discovered); }
    bool isUnlocked() const override { return HasFlag(_stateRx.Value(), EItemState::Unlocked); }
    bool isProducible() const override { return HasFlag(_stateRx.Value(), EItemState::Producible); }
    bool isRewardAvailable() const override { return isUnlocked() && !isRewardTaken(); }
    bool isRewardTaken() const override { return _isUnlockRewardTakenRx.Value(); }
    const rx::IReadOnlyReactiveProperty<EItemState>& stateRx() const override { return _stateRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isUnlockRewardTakenRx() const override { return _isUnlockRewardTakenRx; }

    EItemState state() const { return _stateRx.Value(); }
    // Replaces the whole set, so bits missing from the argument are lost.
    void SetState(EItemState state) { _stateRx.SetValue(state); }
    // Keeps the earlier bits: adding Unlocked (2) to Discovered (1) gives 3.
    void AddState(EItemState bits) { _stateRx.SetValue(_stateRx.Value() | bits); }
    void SetRewardTaken(bool taken) { _isUnlockRewardTakenRx.SetValue(taken); }

private:
    std::string _id;
    int32_t _lvl;
    rx::ReactiveProperty<EItemState> _stateRx{EItemState::None};
    rx::ReactiveProperty<bool> _isUnlockRewardTakenRx{false};
};

} // namespace Orchardy::Scripts::MergeField
