#pragma once
#include "tower/model/EUnlockRoomResult.h"
#include "tower/model/LocationType.h"
#include "tower/model/RoomUnlockRequestData.h"
#include "tower/model/StyleChangeRequestData.h"
#include "tower/model/StyleCleanupRequestData.h"

#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>
#include <set>
#include <string>

namespace Orchardy::Scripts::Tower {

struct TowerStateData;

// The tower's state and the story's requests for the tower scene. The request
// streams do not replay: whatever is published while no tower view listens is
// lost, and the story replays its interrupted step instead.
class ITowerService {
public:
    virtual ~ITowerService() = default;

    virtual rx::Observable<StyleChangeRequestData> onStyleChangeRequested() const = 0;
    virtual rx::Observable<RoomUnlockRequestData> onRoomUnlockRequested() const = 0;
    virtual rx::Observable<StyleCleanupRequestData> onCleanupRequested() const = 0;
    // The live record: views change its rooms and clusters in place.
    virtual const rx::IReadOnlyReactiveProperty<std::shared_ptr<TowerStateData>>& towerStateData() const = 0;
    virtual void RequestChangeStyle(StyleChangeRequestData request) = 0;
    virtual EUnlockRoomResult TryUnlockNewRoom(RoomUnlockRequestData request) = 0;
    virtual void ChangeCharactersLocations(const std::string& locationId, LocationType locationType,
                                           const std::set<std::string>& participants) = 0;
    virtual void RequestCleanup(StyleCleanupRequestData request) = 0;
};

} // namespace Orchardy::Scripts::Tower
