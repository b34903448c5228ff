#pragma once
#include "core/save/IManualPersistent.h"
#include "mini_merge/model/MiniMergeFieldStateSaveData.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeEventConfig;
class MiniMergeFieldState;
class MiniMergeItemCreator;
class MiniMergeProgressService;
class MiniMergeSideProductQueue;

// The board's snapshot record "MiniMergePersistence": every cell's state and
// item (with generator charges and countdown), points and level, and the
// queued side products. The store has one slot for all boards, so a snapshot
// of another context key or skin version is discarded with a warning and the
// board keeps what its layout gave it.
class MiniMergePersistence final : public Core::ManualPersistent<MiniMergeFieldStateSaveData> {
public:
    using SaveData = MiniMergeFieldStateSaveData;
    static constexpr const char* kTypeName = "MiniMergePersistence";

    // The queue may be null.
    MiniMergePersistence(std::shared_ptr<MiniMergeFieldState> fieldState, std::shared_ptr<MiniMergeProgressService> progress,
                         std::shared_ptr<const MiniMergeEventConfig> skin, std::shared_ptr<MiniMergeItemCreator> creator,
                         std::string contextKey, std::shared_ptr<MiniMergeSideProductQueue> sideProducts = nullptr);

    // Registers the record's class once; a second call does nothing.
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    const std::string& contextKey() const { return _contextKey; }

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override {}

private:
    void RestoreSideProducts(const SaveData& save);

    std::shared_ptr<MiniMergeFieldState> _fieldState;
    std::shared_ptr<MiniMergeProgressService> _progress;
    std::shared_ptr<const MiniMergeEventConfig> _skin;
    std::shared_ptr<MiniMergeItemCreator> _creator;
    std::string _contextKey;
    std::shared_ptr<MiniMergeSideProductQueue> _sideProducts;
};

} // namespace Orchardy::Scripts::MiniMerge
