/*
 * Declares the player's tool inventory as one object with two faces: a reactive view that the
 * merge screen reads and changes, and a persistent record that the save system writes and loads.
 * Both work on the same private properties, so a loaded record reaches subscribers the same way as
 * a change made in play.
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "platform/rx/ReactiveProperty.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// The record "PlayerInventoryService": the whole lock states, not flags.
struct PlayerInventoryServiceSaveData {
    EToolLockState isMortarUnlocked = EToolLockState::Locked;
    EToolLockState isFlaskUnlocked = EToolLockState::Locked;
    // One entry per pot by position when GetSave fills it; a list read from a record can be
    // shorter or longer, and LoadSave copes with both.
    std::vector<EToolLockState> potsLockStates;
    std::vector<std::string> potsActiveSkins;
    bool operator==(const PlayerInventoryServiceSaveData&) const = default;
};
void to_json(nlohmann::json& json, const PlayerInventoryServiceSaveData& save);
void from_json(const nlohmann::json& json, PlayerInventoryServiceSaveData& save);

// Which merge-screen tools the player owns and how the five pots look. Plain
// state: the callers decide who may move a tool to which state.
class PlayerInventoryService final : public IPlayerInventoryService,
                                     public Core::ManualPersistent<PlayerInventoryServiceSaveData> {
public:
    using SaveData = PlayerInventoryServiceSaveData;
    // Sizes the property arrays and the saved lists. After raising it, a record with five entries
    // leaves the added pots as they are and logs the mismatch.
    static constexpr int kPotsCount = 5;

    PlayerInventoryService();
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // The getters return references into this object, so a caller must not keep them past the
    // service's lifetime.
    const rx::IReadOnlyReactiveProperty<EToolLockState>& mortarLockStateRx() const override { return _mortarLockStateRx; }
    const rx::IReadOnlyReactiveProperty<EToolLockState>& flaskLockStateRx() const override { return _flaskLockStateRx; }
    const PotStates& potsLockStatesRx() const override { return _potsLockStatesView; }
    const PotSkins& potsActiveSkinsRx() const override { return _potsActiveSkinsView; }
    void SetMortarLockState(EToolLockState state) override { _mortarLockStateRx.SetValue(state); }
    void SetFlaskLockState(EToolLockState state) override { _flaskLockStateRx.SetValue(state); }
    // A position outside the five pots is logged and changes nothing.
    void SetPotLockState(int potIndex, EToolLockState state) override;
    void SetPotActiveSkin(int potIndex, const std::string& skin) override;
    int GetPotIndexToUnlock() const override;

    std::optional<SaveData> GetSave() override;
    // The version is not used: the record is read the same way whatever its number.
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

private:
    rx::ReactiveProperty<EToolLockState> _mortarLockStateRx{EToolLockState::Locked};
    rx::ReactiveProperty<EToolLockState> _flaskLockStateRx{EToolLockState::Locked};
    std::array<rx::ReactiveProperty<EToolLockState>, kPotsCount> _potsLockStatesRx;
    std::array<rx::ReactiveProperty<std::string>, kPotsCount> _potsActiveSkinsRx;
    // Pointers into the two arrays above, filled once by the constructor. A copied service would
    // carry pointers to the properties of the one it was copied from.
    PotStates _potsLockStatesView;
    PotSkins _potsActiveSkinsView;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
