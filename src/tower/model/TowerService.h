#pragma once
#include "tower/model/ITowerService.h"
#include "tower/model/TowerStateData.h"

#include "core/save/IManualPersistent.h"

#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Subject.h"

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::Tower {

// Keeps the tower's saved state, merges every loaded configuration into it
// (new rooms locked, new clusters at their initial look, nothing stored ever
// overwritten) and relays the story's tower requests. It never saves by
// itself: the record goes with every save of all records.
class TowerService final : public ITowerService,
                           public di::IInitializable,
                           public Core::ManualPersistent<TowerStateData>,
                           public std::enable_shared_from_this<TowerService> {
public:
    using Interfaces = di::Interfaces<ITowerService>;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit TowerService(std::shared_ptr<Data::IStaticDataService> staticData);
    ~TowerService() override;

    // Merges the configuration on each transition to Loaded, for the rest of the run.
    void Initialize() override;

    rx::Observable<StyleChangeRequestData> onStyleChangeRequested() const override;
    rx::Observable<RoomUnlockRequestData> onRoomUnlockRequested() const override;
    rx::Observable<StyleCleanupRequestData> onCleanupRequested() const override;
    const rx::IReadOnlyReactiveProperty<std::shared_ptr<TowerStateData>>& towerStateData() const override { return _towerStateData; }
    void RequestChangeStyle(StyleChangeRequestData request) override;
    EUnlockRoomResult TryUnlockNewRoom(RoomUnlockRequestData request) override;
    void ChangeCharactersLocations(const std::string& locationId, LocationType locationType,
                                   const std::set<std::string>& participants) override;
    void RequestCleanup(StyleCleanupRequestData request) override;

    std::optional<TowerStateData> GetSave() override;
    void LoadSave(const TowerStateData& save, int saveVersion) override;
    void LoadDefaults() override;

private:
    void UpdateWithConfig();
    TowerClusterStateData* TryFindCluster(const std::string& roomId, const std::string& clusterId) const;
    TowerRoomStateData* FindRoom(const std::string& roomId) const;

    std::shared_ptr<Data::IStaticDataService> _staticDataService;
    rx::ReactiveProperty<std::shared_ptr<TowerStateData>> _towerStateData{std::make_shared<TowerStateData>()};
    rx::Subject<StyleChangeRequestData> _onStyleChangeRequested;
    rx::Subject<RoomUnlockRequestData> _onRoomUnlockRequested;
    rx::Subject<StyleCleanupRequestData> _onCleanupRequested;
    rx::Disposable _staticDataSubscription;
};

} // namespace Orchardy::Scripts::Tower
