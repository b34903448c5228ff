#pragma once
#include "story/tutorial/ITutorialService.h"

#include "core/save/IManualPersistent.h"
#include "merge_field/model/MergeFieldStateSaveData.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/CompletionSource.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orchardy::Scripts::Core {
class IWindowService;
class PersistentRegistry;
struct WindowData;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Story {

struct TutorialWindowData;

struct TutorialRecordSaveData {
    std::string id;
    ETutorialState state = ETutorialState::None;
};

// The record "TutorialService". The cells are those the last cell override
// found, so a restore after a restart still brings them back.
struct TutorialServiceSaveData {
    std::vector<TutorialRecordSaveData> tutorialRecords;
    std::optional<std::vector<MergeField::MergeFieldCellSaveData>> originalCells;
};

void to_json(nlohmann::json& j, const TutorialServiceSaveData& save);
void from_json(const nlohmann::json& j, TutorialServiceSaveData& save);

class TutorialService final : public ITutorialService, public Core::ManualPersistent<TutorialServiceSaveData> {
public:
    using Interfaces = di::Interfaces<ITutorialService>;
    using SaveData = TutorialServiceSaveData;
    using Cells = std::vector<MergeField::MergeFieldCellSaveData>;

    // Without a window service no tutorial window opens and the steps that
    // show one end at once.
    explicit TutorialService(std::shared_ptr<Core::IWindowService> windowService);

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    task::Task<void> CreateTutorialWindowAsync(
        std::shared_ptr<const StepControllers::Data::TutorialInteractionStepData> data) override;
    task::Task<void> TutorialPlaysAsync() override;
    void ActivateTutorial(const std::string& tutorialId) override;
    void StartTutorial(const std::string& tutorialId) override;
    const rx::IReadOnlyReactiveProperty<ETutorialState>& GetTutorialState(const std::string& id) override;

    void PreserveCellOriginalStates(std::optional<Cells> cells) { _originalCells = std::move(cells); }
    const std::optional<Cells>& GetPreservedCellOriginalStates() const { return _originalCells; }

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

private:
    struct TutorialRecord {
        std::string id;
        rx::ReactiveProperty<ETutorialState> state;
    };

    TutorialRecord* Find(const std::string& id) const;
    TutorialRecord& FindOrAdd(const std::string& id);
    // Watchers hold the state they were given, so a record that a load drops
    // must outlive the map it left.
    void ReplaceRecords(std::vector<TutorialRecordSaveData> records);
    static task::Task<void> OpenAfterPreviousClosed(std::shared_ptr<Core::IWindowService> windowService,
                                                    std::shared_ptr<TutorialWindowData> data);

    std::shared_ptr<Core::IWindowService> _windowService;
    std::optional<task::CompletionSource<void>> _tcs;
    // In the order the ids were first seen: the save keeps that order.
    std::vector<std::shared_ptr<TutorialRecord>> _tutorialRecords;
    std::unordered_map<std::string, std::shared_ptr<TutorialRecord>> _byId;
    std::vector<std::shared_ptr<TutorialRecord>> _dropped;
    std::optional<Cells> _originalCells;
};

} // namespace Orchardy::Scripts::Story
