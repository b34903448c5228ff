/*
 * Keeps the lock states of the mortar, the flask and the five pots, plus the pots' skins, in
 * reactive properties and carries them to and from a JSON record. GetSave copies the properties
 * into the save struct and to_json writes it out; from_json rebuilds the struct and LoadSave
 * pushes it back through SetValue. List entries belong to pots by index in both directions, so the
 * order of the lists is part of the record's format.
 */
#include "merge_screen/tools/PlayerInventoryService.h"

#include "core/save/PersistentRegistry.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {
// Runs before the casts to size_t in the pot setters, where -1 would otherwise turn into a huge
// array index.
bool IsPot(int potIndex) { return potIndex >= 0 && potIndex < PlayerInventoryService::kPotsCount; }

// A number that names no lock state is damage; another kind reads as
// `fallback`, which the record's check then reports as a changed member.
EToolLockState ReadState(const nlohmann::json& value, EToolLockState fallback, std::string_view member) {
    // A string "2", a 2.0 or a null is not an integer and gives the fallback; an integer such as 2
    // goes on to the enum check.
    if (!value.is_number_integer()) return fallback;
    return Core::SavedEnumFrom<EToolLockState>(value.get<int64_t>(), member);
}
} // namespace

// States are written as their numbers, which is the form ReadState expects: an unlocked mortar
// becomes 2.
void to_json(nlohmann::json& json, const PlayerInventoryServiceSaveData& save) {
    std::vector<int> pots;
    for (EToolLockState state : save.potsLockStates) pots.push_back(static_cast<int>(state));
    json = nlohmann::json{{"isMortarUnlocked", static_cast<int>(save.isMortarUnlocked)},
                          {"isFlaskUnlocked", static_cast<int>(save.isFlaskUnlocked)},
                          {"potsLockStates", pots},
                          {"potsActiveSkins", save.potsActiveSkins}};
}

// A broken entry never unlocks a tool: it reads as Locked or fails the record.
void from_json(const nlohmann::json& json, PlayerInventoryServiceSaveData& save) {
    // find gives end() for a missing member and also when the record is no object, so the field
    // then keeps the struct's Locked default.
    if (auto it = json.find("isMortarUnlocked"); it != json.end())
        save.isMortarUnlocked = ReadState(*it, EToolLockState::Locked, "isMortarUnlocked");
    if (auto it = json.find("isFlaskUnlocked"); it != json.end())
        save.isFlaskUnlocked = ReadState(*it, EToolLockState::Locked, "isFlaskUnlocked");
    // Entries are appended, so the struct must arrive with empty lists. The index goes into the
    // member name, so a bad third entry is reported as potsLockStates[2].
    if (auto it = json.find("potsLockStates"); it != json.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i)
            save.potsLockStates.push_back(
                ReadState((*it)[i], EToolLockState::Locked, "potsLockStates[" + std::to_string(i) + "]"));
    // An entry that is no string still takes up its place as an empty string; skipping it would
    // shift the later skins onto the wrong pots.
    if (auto it = json.find("potsActiveSkins"); it != json.end() && it->is_array())
        for (const auto& value : *it) save.potsActiveSkins.push_back(value.is_string() ? value.get<std::string>() : std::string());
}

// The views hand out pointers to the array elements; the arrays never resize, so the pointers hold
// as long as the service lives.
PlayerInventoryService::PlayerInventoryService() {
    for (int i = 0; i < kPotsCount; ++i) {
        _potsLockStatesView.push_back(&_potsLockStatesRx[static_cast<size_t>(i)]);
        _potsActiveSkinsView.push_back(&_potsActiveSkinsRx[static_cast<size_t>(i)]);
    }
}

void PlayerInventoryService::RegisterPersistence(Core::PersistentRegistry& registry) {
    // The string names the saved record, so changing it would separate the service from records
    // already written.
    registry.Manual<PlayerInventoryService>("PlayerInventoryService");
}

void PlayerInventoryService::SetPotLockState(int potIndex, EToolLockState state) {
    if (!IsPot(potIndex)) {
        platform::Log::Error("[PlayerInventoryService] there is no pot {}; its state stays unset", potIndex);
        return;
    }
    _potsLockStatesRx[static_cast<size_t>(potIndex)].SetValue(state);
}

void PlayerInventoryService::SetPotActiveSkin(int potIndex, const std::string& skin) {
    if (!IsPot(potIndex)) {
        platform::Log::Error("[PlayerInventoryService] there is no pot {}; its skin stays unset", potIndex);
        return;
    }
    _potsActiveSkinsRx[static_cast<size_t>(potIndex)].SetValue(skin);
}

int PlayerInventoryService::GetPotIndexToUnlock() const {
    // With Unlocked, ReadyToUnlock, Locked, Locked, Locked the answer is 2, since ReadyToUnlock no
    // longer counts as locked.
    for (int i = 0; i < kPotsCount; ++i)
        if (_potsLockStatesRx[static_cast<size_t>(i)].Value() == EToolLockState::Locked) return i;
    return -1;
}

std::optional<PlayerInventoryService::SaveData> PlayerInventoryService::GetSave() {
    SaveData save;
    save.isMortarUnlocked = _mortarLockStateRx.Value();
    save.isFlaskUnlocked = _flaskLockStateRx.Value();
    for (int i = 0; i < kPotsCount; ++i) {
        save.potsLockStates.push_back(_potsLockStatesRx[static_cast<size_t>(i)].Value());
        save.potsActiveSkins.push_back(_potsActiveSkinsRx[static_cast<size_t>(i)].Value());
    }
    return save;
}

void PlayerInventoryService::LoadSave(const SaveData& save, int) {
    _mortarLockStateRx.SetValue(save.isMortarUnlocked);
    _flaskLockStateRx.SetValue(save.isFlaskUnlocked);
    // Records come from other devices too: positions a short list lacks keep what they hold.
    if (save.potsLockStates.size() != kPotsCount || save.potsActiveSkins.size() != kPotsCount)
        platform::Log::Error("[PlayerInventoryService] the record holds {} pot states and {} skins, not {}; the rest keep theirs",
                             save.potsLockStates.size(), save.potsActiveSkins.size(), kPotsCount);
    // Each list is bounded on its own: three states and five skins set the states of pots 0 to 2
    // and the skins of all five. Entries past the fifth are ignored.
    for (size_t i = 0; i < kPotsCount; ++i) {
        if (i < save.potsLockStates.size()) _potsLockStatesRx[i].SetValue(save.potsLockStates[i]);
        if (i < save.potsActiveSkins.size()) _potsActiveSkinsRx[i].SetValue(save.potsActiveSkins[i]);
    }
}

void PlayerInventoryService::LoadDefaults() {
    _mortarLockStateRx.SetValue(EToolLockState::Locked);
    _flaskLockStateRx.SetValue(EToolLockState::Locked);
    for (auto& skin : _potsActiveSkinsRx) skin.SetValue("frog");
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
