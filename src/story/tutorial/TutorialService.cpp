#include "story/tutorial/TutorialService.h"

#include "story/tutorial/TutorialWindowData.h"

#include "core/save/PersistentRegistry.h"
#include "merge_field/model/ECellStateExtensions.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Story {

void to_json(nlohmann::json& j, const TutorialServiceSaveData& save) {
    nlohmann::json records = nlohmann::json::array();
    for (const TutorialRecordSaveData& record : save.tutorialRecords)
        records.push_back({{"id", record.id}, {"state", static_cast<int>(record.state)}});
    j = nlohmann::json::object();
    j["tutorialRecords"] = std::move(records);
    j["originalCells"] = save.originalCells ? nlohmann::json(*save.originalCells) : nlohmann::json(nullptr);
}

void from_json(const nlohmann::json& j, TutorialServiceSaveData& save) {
    save = {};
    if (const auto records = j.find("tutorialRecords"); records != j.end() && !records->is_null()) {
        for (const nlohmann::json& entry : *records) {
            TutorialRecordSaveData record;
            record.id = entry.at("id").get<std::string>();
            const int state = entry.at("state").get<int>();
            // A state from a damaged or newer save must not unlock a tutorial or lock one for good.
            if (state < 0 || state > static_cast<int>(ETutorialState::Started))
                throw std::runtime_error("tutorial '" + record.id + "' has an unknown state");
            record.state = static_cast<ETutorialState>(state);
            save.tutorialRecords.push_back(std::move(record));
        }
    }
    if (const auto cells = j.find("originalCells"); cells != j.end() && !cells->is_null()) {
        save.originalCells = cells->get<std::vector<MergeField::MergeFieldCellSaveData>>();
        // The cells a tutorial step changed are put back as saved: a state
        // that names none would become a cell the field cannot draw or use.
        for (size_t i = 0; i < save.originalCells->size(); ++i)
            if (const int state = (*save.originalCells)[i].state; !MergeField::ECellStateExtensions::IsKnown(state))
                throw std::out_of_range("originalCells[" + std::to_string(i) + "].state: " + std::to_string(state) +
                                        " is no cell state");
    }
}

TutorialService::TutorialService(std::shared_ptr<Core::IWindowService> windowService)
    : _windowService(std::move(windowService)) {}

void TutorialService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<TutorialService>("TutorialService");
}

task::Task<void> TutorialService::CreateTutorialWindowAsync(
    std::shared_ptr<const StepControllers::Data::TutorialInteractionStepData> data) {
    _tcs.emplace();
    if (!_windowService) {
        // Nothing can show the interaction, so nothing would ever report it done.
        Core::DebugExtension::LogError("[TutorialService] no window service; tutorial step skipped");
        _tcs->TrySetResult();
        return task::CompletedTask();
    }
    return OpenAfterPreviousClosed(_windowService, std::make_shared<TutorialWindowData>(std::move(data), *_tcs));
}

// The window service opens nothing while a tutorial window is still open, and
// the new completion source would then never complete: the next window waits
// for the previous one to go. A window that still does not open would leave
// the chapter, and every event queued behind it, waiting for good.
task::Task<void> TutorialService::OpenAfterPreviousClosed(std::shared_ptr<Core::IWindowService> windowService,
                                                          std::shared_ptr<TutorialWindowData> data) {
    const std::type_index key = Core::WindowKey<TutorialWindowData>();
    Core::EWindowState state = Core::EWindowState::None;
    // A window still playing its disappear animations is listed too, and the
    // service would refuse the new one just the same.
    if (windowService->openWindowsRx().TryGet(key, state) && state != Core::EWindowState::Closed)
        co_await windowService->WaitUntilWindowClose(key);
    task::CompletionSource<void> tcs = data->tcs;
    // A window whose view cannot be made fails its open; the step must still
    // end, or the chapter fails and fails again at every start.
    std::exception_ptr failure;
    try {
        co_await windowService->OpenFor(key, std::move(data), "unknown");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) Core::DebugExtension::ReportException(failure);
    if (!windowService->openWindowsRx().Contains(key) && tcs.TrySetResult())
        Core::DebugExtension::LogError("[TutorialService] the tutorial window did not open; its step ends");
}

task::Task<void> TutorialService::TutorialPlaysAsync() {
    if (!_tcs) {
        Core::DebugExtension::LogError("[TutorialService] no tutorial window was opened");
        return task::CompletedTask();
    }
    return _tcs->task();
}

TutorialService::TutorialRecord* TutorialService::Find(const std::string& id) const {
    const auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second.get();
}

TutorialService::TutorialRecord& TutorialService::FindOrAdd(const std::string& id) {
    if (TutorialRecord* record = Find(id)) return *record;
    // A watcher may still hold the state a load dropped: the id comes back to it.
    for (auto it = _dropped.begin(); it != _dropped.end(); ++it) {
        if ((*it)->id != id) continue;
        auto revived = std::move(*it);
        _dropped.erase(it);
        revived->state.SetValue(ETutorialState::None);
        _tutorialRecords.push_back(revived);
        _byId.emplace(id, revived);
        return *revived;
    }
    auto record = std::make_shared<TutorialRecord>(TutorialRecord{id, rx::ReactiveProperty<ETutorialState>(ETutorialState::None)});
    _tutorialRecords.push_back(record);
    _byId.emplace(id, record);
    return *record;
}

void TutorialService::ActivateTutorial(const std::string& tutorialId) {
    TutorialRecord& record = FindOrAdd(tutorialId);
    if (record.state.Value() != ETutorialState::None) {
        Core::DebugExtension::LogError("Tutorial " + tutorialId + " is already active or completed.");
        return;
    }
    record.state.SetValue(ETutorialState::Active);
}

void TutorialService::StartTutorial(const std::string& tutorialId) {
    TutorialRecord* record = Find(tutorialId);
    if (!record) {
        Core::DebugExtension::LogError("Tutorial " + tutorialId + " not found.");
        return;
    }
    if (record->state.Value() != ETutorialState::Active) {
        Core::DebugExtension::LogError("Tutorial " + tutorialId + " is not active.");
        return;
    }
    record->state.SetValue(ETutorialState::Started);
}

const rx::IReadOnlyReactiveProperty<ETutorialState>& TutorialService::GetTutorialState(const std::string& id) {
    return FindOrAdd(id).state;
}

std::optional<TutorialService::SaveData> TutorialService::GetSave() {
    SaveData save;
    save.tutorialRecords.reserve(_tutorialRecords.size());
    for (const auto& record : _tutorialRecords) save.tutorialRecords.push_back({record->id, record->state.Value()});
    save.originalCells = _originalCells;
    return save;
}

void TutorialService::LoadSave(const SaveData& save, int saveVersion) {
    (void)saveVersion;
    ReplaceRecords(save.tutorialRecords);
    _originalCells = save.originalCells;
}

void TutorialService::LoadDefaults() {
    ReplaceRecords({});
    _originalCells.reset();
}

void TutorialService::ReplaceRecords(std::vector<TutorialRecordSaveData> records) {
    auto previous = std::move(_byId);
    _byId.clear();
    _tutorialRecords.clear();
    _tutorialRecords.reserve(records.size());
    for (TutorialRecordSaveData& saved : records) {
        if (_byId.count(saved.id) != 0) continue;
        std::shared_ptr<TutorialRecord> record;
        if (auto it = previous.find(saved.id); it != previous.end()) {
            record = it->second;
            previous.erase(it);
            record->state.SetValue(saved.state);
        } else {
            record = std::make_shared<TutorialRecord>(TutorialRecord{saved.id, rx::ReactiveProperty<ETutorialState>(saved.state)});
        }
        _tutorialRecords.push_back(record);
        _byId.emplace(saved.id, std::move(record));
    }
    for (auto& [id, record] : previous) _dropped.push_back(std::move(record));
}

} // namespace Orchardy::Scripts::Story
