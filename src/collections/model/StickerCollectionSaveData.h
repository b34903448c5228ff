#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Collections {

class StickerCollectionConfigRepository;

enum class EStickerSetState : int32_t { None = 0, Locked = 1, ReadyToUnlock = 2, InProgress = 3, Completed = 4 };
// Locked: not received yet; ReadyToUnlock: received, not placed on its page; Unlocked: placed.
enum class EStickerState : int32_t { None = 0, Locked = 1, ReadyToUnlock = 2, Unlocked = 3 };

struct StickerSaveData {
    std::string id;
    EStickerState state = EStickerState::None;
    // Copies received so far: 0 never, 2 and more holds duplicates.
    int32_t count = 0;
};

struct StickerSetSaveData {
    std::string id;
    std::vector<std::shared_ptr<StickerSaveData>> stickers;
    EStickerSetState stickerSetState = EStickerSetState::None;

    // Stickers held at least once; written with the record, never read back.
    int32_t setProgress() const;
};

// The record "StickerCollectionService". Entries are shared with the runtime
// states, so a change made through a state is a change of the record.
struct StickerCollectionSaveData {
    bool isActivated = false;
    // Absent until the validator creates it; one entry per configured set.
    std::optional<std::vector<std::shared_ptr<StickerSetSaveData>>> sets;
    // Duplicate-protection streak per rarity key ("3_Golden").
    std::map<std::string, int32_t> duplicateStreaks;

    // Forgets the collection, keeps whether it was ever activated.
    void Reset();
};

void to_json(nlohmann::json& json, const StickerCollectionSaveData& save);
// Tolerant: an entry without an id is dropped, a state out of range reads as
// None and a negative count as 0, each logged; a wrong-shaped field keeps
// its default.
void from_json(const nlohmann::json& json, StickerCollectionSaveData& save);

// Adds what the configuration has and the record lacks; removes nothing.
class StickerCollectionSaveDataValidator {
public:
    static void ValidateSaveData(const StickerCollectionConfigRepository& config, StickerCollectionSaveData& saveData);
};

} // namespace Orchardy::Scripts::Collections
