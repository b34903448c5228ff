/*
 * Holds the tower's state record, merges the static configuration into it and passes requests on
 * to subscribers. The service must be owned by a shared_ptr before Initialize runs, since its
 * subscription reaches back through weak_from_this. Loading a save or the defaults swaps the whole
 * record, so each lookup starts from the current one and its pointers should not be kept across a
 * load.
 */
#include "tower/model/TowerService.h"

#include "core/save/PersistentRegistry.h"
#include "data/static_data/IStaticDataService.h"
#include "tower/tables/TowerConfigRepository.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::Tower {

void TowerService::RegisterPersistence(Core::PersistentRegistry& registry) { registry.Manual<TowerService>("TowerService"); }

TowerService::TowerService(std::shared_ptr<Data::IStaticDataService> staticData) : _staticDataService(std::move(staticData)) {}

TowerService::~TowerService() = default;

void TowerService::Initialize() {
    std::weak_ptr<TowerService> weak = weak_from_this();
    // The callback holds the service weakly, so the subscription does not keep it alive; states
    // other than Loaded are ignored.
    _staticDataSubscription = _staticDataService->loadingState().AsObservable().Subscribe([weak](const Core::ELoadingState& state) {
        auto self = weak.lock();
        if (self && state == Core::ELoadingState::Loaded) self->UpdateWithConfig();
    });
}

rx::Observable<StyleChangeRequestData> TowerService::onStyleChangeRequested() const { return _onStyleChangeRequested.AsObservable(); }
rx::Observable<RoomUnlockRequestData> TowerService::onRoomUnlockRequested() const { return _onRoomUnlockRequested.AsObservable(); }
rx::Observable<StyleCleanupRequestData> TowerService::onCleanupRequested() const { return _onCleanupRequested.AsObservable(); }

void TowerService::UpdateWithConfig() {
    TowerStateData& state = *_towerStateData.Value();
    if (!state.towerRooms) state.towerRooms.emplace();
    for (const auto& [roomId, config] : _staticDataService->towerConfig().towerRooms()) {
        // operator[] creates a room the state does not have yet; it comes without clusters and so
        // takes the branch below.
        TowerRoomStateData& room = (*state.towerRooms)[roomId];
        if (!room.roomClusters) {
            // Once this map exists, later merges skip the block, so a room that was unlocked is
            // not locked again.
            room.roomClusters.emplace();
            room.towerRoomId = config.towerRoomId;
            room.shortId = config.shortId;
            room.isLocked = true;
        }
        for (const TowerClusterConfig& cluster : config.roomClusters) {
            // If the room already has cluster a and the configuration lists a and b, only b is
            // added; a keeps its style and flags.
            if (room.roomClusters->contains(cluster.clusterId)) continue;
            TowerClusterStateData record;
            record.clusterId = cluster.clusterId;
            record.isSingleStyle = cluster.isSingleStyle;
            room.roomClusters->emplace(cluster.clusterId, std::move(record));
        }
    }
}

// Const, yet it hands out a room that can be changed: the constness covers the shared pointer, not
// the record behind it.
TowerRoomStateData* TowerService::FindRoom(const std::string& roomId) const {
    TowerStateData& state = *_towerStateData.Value();
    if (!state.towerRooms) return nullptr;
    auto room = state.towerRooms->find(roomId);
    return room == state.towerRooms->end() ? nullptr : &room->second;
}

TowerClusterStateData* TowerService::TryFindCluster(const std::string& roomId, const std::string& clusterId) const {
    TowerRoomStateData* room = FindRoom(roomId);
    if (room && room->roomClusters) {
        auto cluster = room->roomClusters->find(clusterId);
        if (cluster != room->roomClusters->end()) return &cluster->second;
    }
    // Reached when the room, its cluster map or the cluster is absent, so callers need not log the
    // miss themselves.
    platform::Log::Error("Cluster with roomId: {} and clusterId:{} not found", roomId, clusterId);
    return nullptr;
}

void TowerService::RequestChangeStyle(StyleChangeRequestData request) {
    // Set before publishing, so subscribers already find the cluster interactable.
    if (TowerClusterStateData* cluster = TryFindCluster(request.roomId, request.clusterId)) cluster->isInteractable = true;
    // The tower view reports a missing cluster itself.
    _onStyleChangeRequested.OnNext(request);
}

EUnlockRoomResult TowerService::TryUnlockNewRoom(RoomUnlockRequestData request) {
    TowerRoomStateData* room = FindRoom(request.roomId);
    if (!room) {
        platform::Log::Error("Room with id {} not found", request.roomId);
        return EUnlockRoomResult::RoomNotFound;
    }
    if (!room->isLocked) {
        platform::Log::Info("Room with id {} is already unlocked", request.roomId);
        return EUnlockRoomResult::AlreadyUnlocked;
    }
    // The room opens only once the tower view has played the unlock; the
    // record is found again then, as a load may have replaced it meanwhile.
    std::weak_ptr<TowerService> weak = weak_from_this();
    // The requester's callback runs first, while the room is still locked, and runs even if the
    // service is gone. If this wrapper is never called, the room stays locked and can be requested
    // again.
    request.onComplete = [weak, roomId = request.roomId, requester = std::move(request.onComplete)] {
        if (requester) requester();
        auto self = weak.lock();
        if (!self) return;
        if (TowerRoomStateData* unlocked = self->FindRoom(roomId)) unlocked->isLocked = false;
    };
    _onRoomUnlockRequested.OnNext(request);
    return EUnlockRoomResult::Success;
}

void TowerService::RequestCleanup(StyleCleanupRequestData request) { _onCleanupRequested.OnNext(request); }

// Makes the participants the full cast of this location. With A and B in room r1 and participants
// B and C, A ends with no location, B stays and C is moved in or added.
void TowerService::ChangeCharactersLocations(const std::string& locationId, LocationType locationType,
                                             const std::set<std::string>& participants) {
    if (locationId.empty()) return;
    auto& characters = _towerStateData.Value()->charactersInTower;
    for (auto& [characterId, record] : characters) {
        const bool participant = participants.contains(characterId);
        const bool standsHere = record.locationType == locationType && record.locationId == locationId;
        if (standsHere && !participant) {
            record.locationType = LocationType::None;
            record.locationId.reset();
        } else if (participant) {
            record.locationId = locationId;
            record.locationType = locationType;
        }
    }
    for (const std::string& characterId : participants) {
        // Known participants were placed by the loop above; only characters without a record are
        // added here.
        if (characters.contains(characterId)) continue;
        characters.emplace(characterId, CharacterInTowerStateData{characterId, locationId, locationType});
    }
}

// Returns a copy, so later changes made in place do not reach a save already taken.
std::optional<TowerStateData> TowerService::GetSave() { return *_towerStateData.Value(); }

void TowerService::LoadSave(const TowerStateData& save, int saveVersion) {
    (void)saveVersion;
    // Makes a new record instead of overwriting the old one, so whoever still holds the old
    // pointer keeps the old data.
    _towerStateData.SetValue(std::make_shared<TowerStateData>(save));
}

void TowerService::LoadDefaults() { _towerStateData.SetValue(std::make_shared<TowerStateData>()); }

} // namespace Orchardy::Scripts::Tower
