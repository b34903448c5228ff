#pragma once
#include "tower/characters/ITowerCharacterView.h"

#include "ui/views/InnerView.h"

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/task/Task.h"

#include <map>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Tower {

class CharacterSpot;
class RoomClusterView;
class TowerRoomLockedView;
class TowerView;
struct TowerRoomStateData;

struct TowerRoomViewData {
    TowerRoomStateData* stateData = nullptr;
    TowerView* towerView = nullptr;

    bool operator==(const TowerRoomViewData&) const = default;
};

// One room of the tower: its clusters, its character spots, the wall over it
// while locked, and the rectangle the camera frames.
//
// Template settings: "towerRoomId", "roomBounds" ([xMin, yMin, width,
// height] relative to the room), "lockedView" and "clustersContent" (node
// paths under the room). The clusters are the room's RoomClusterViews and
// the spots the CharacterSpots of the direct children of "CharactersLayer",
// both collected when the room wakes, in hierarchy order.
class TowerRoomView : public Core::InnerView<TowerRoomViewData>, public ITowerLocationView {
public:
    static constexpr const char* kCharactersLayer = "CharactersLayer";

    TowerRoomView() = default;
    explicit TowerRoomView(platform::scene::ComponentSettings& settings);

    std::string towerRoomId;
    std::vector<CharacterSpot*> charactersSpots;
    TowerRoomLockedView* _towerRoomLockedView = nullptr;
    std::vector<RoomClusterView*> _clusters;
    platform::Rect _roomBounds;
    platform::scene::Node* _clustersContent = nullptr;

    void Setup(const TowerRoomViewData& data) override;

    const platform::Rect& roomBounds() const { return _roomBounds; }
    RoomClusterView* GetClusterBy(const std::string& clusterId) const;
    std::vector<RoomClusterView*> GetClustersBy(const std::vector<std::string>& clusterIds) const;
    CharacterSpot* FindCurrentCharacterSpot(const ITowerCharacterView& character) const override;
    platform::Rect EvaluateCharacterSpotsBounds() const;
    platform::Vector2 GetCameraAnchorPosition() const;
    float GetBottomPosition() const;
    float GetTopPosition() const;

    void SetReadyToUnlock();
    // Without a locked view this logs an error and ends at once.
    task::Task<void> CrackWallAndWaitClick();
    task::Task<void> UnlockRoom();

    // Every cluster's "Style_<n>" child alone, or all children for a negative style.
    void SetActiveStyle(int style);

protected:
    void Awake() override;

private:
    std::string _lockedViewPath;
    std::string _clustersContentPath;
    std::map<std::string, RoomClusterView*> _towerRoomsDic;
};

} // namespace Orchardy::Scripts::Tower
