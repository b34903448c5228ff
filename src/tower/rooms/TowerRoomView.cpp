/*
 * Connects a tower room's template settings to live nodes, then passes room state on to its
 * clusters and wall and works out what the camera frames. The constructor only stores paths and
 * bounds; Awake turns the paths into nodes and components, and Setup works on what Awake
 * collected. Setup also rebuilds the id lookup behind GetClusterBy and GetClustersBy, so both find
 * nothing before it has run. The wall steps share _towerRoomLockedView, and a room without one
 * passes through them without waiting.
 */
#include "tower/rooms/TowerRoomView.h"

#include "tower/characters/CharacterSpot.h"
#include "tower/clusters/RoomClusterView.h"
#include "tower/model/TowerStateData.h"
#include "tower/walls/TowerRoomLockedView.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Tower {

using platform::Rect;

namespace {

// Smallest rectangle that holds both. With a at x 0, width 4 and b at x 3, width 5, the corners
// land at x 0 and x 8.
Rect Enclose(const Rect& a, const Rect& b) {
    const platform::Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const platform::Vector2 hi{std::max(a.x + a.width, b.x + b.width), std::max(a.y + a.height, b.y + b.height)};
    return Rect::MinMax(lo, hi);
}

} // namespace

TowerRoomView::TowerRoomView(platform::scene::ComponentSettings& settings)
    : towerRoomId(settings.GetString("towerRoomId", "")),
      _lockedViewPath(settings.GetString("lockedView", "")),
      _clustersContentPath(settings.GetString("clustersContent", "")) {
    if (const nlohmann::json* raw = settings.GetRaw("roomBounds")) {
        // The shape is checked before get<float>, which throws on a value that is not a number. A
        // bad setting is reported as a problem and _roomBounds keeps its default.
        const bool ok = raw->is_array() && raw->size() == 4 &&
                        std::all_of(raw->begin(), raw->end(), [](const nlohmann::json& v) { return v.is_number(); });
        if (ok)
            _roomBounds = {(*raw)[0].get<float>(), (*raw)[1].get<float>(), (*raw)[2].get<float>(), (*raw)[3].get<float>()};
        else
            settings.AddProblem("roomBounds", "expected [xMin, yMin, width, height]");
    }
}

// Fills only what is still empty, so references assigned before the room wakes win over the
// template paths.
void TowerRoomView::Awake() {
    InnerView::Awake();
    if (!_towerRoomLockedView && !_lockedViewPath.empty()) {
        if (platform::scene::Node* wall = node().Find(_lockedViewPath))
            _towerRoomLockedView = wall->GetComponent<TowerRoomLockedView>();
    }
    if (!_clustersContent && !_clustersContentPath.empty()) _clustersContent = node().Find(_clustersContentPath);
    if (_clusters.empty()) _clusters = node().GetComponentsInChildren<RoomClusterView>(true);
    if (charactersSpots.empty()) {
        if (platform::scene::Node* layer = node().Find(kCharactersLayer)) {
            for (size_t i = 0; i < layer->childCount(); ++i) {
                if (auto* spot = layer->GetChild(i)->GetComponent<CharacterSpot>()) charactersSpots.push_back(spot);
            }
        }
    }
}

void TowerRoomView::Setup(const TowerRoomViewData& data) {
    InnerView::Setup(data);
    // Cleared before the null check, so a Setup without state leaves no cluster of an earlier
    // state to be found.
    _towerRoomsDic.clear();
    if (!data.stateData) return;
    for (RoomClusterView* cluster : _clusters) {
        if (!cluster || !data.stateData->roomClusters) continue;
        // State keys join the room's short id and the node's name: shortId "R2" and a node "Bed"
        // look up "R2_Bed". A cluster whose node name has no entry is skipped without a log and
        // stays out of the lookup.
        const std::string id = data.stateData->shortId + "_" + cluster->node().name();
        auto it = data.stateData->roomClusters->find(id);
        if (it == data.stateData->roomClusters->end()) continue;
        cluster->Setup({&it->second, data.towerView});
        _towerRoomsDic[id] = cluster;
    }
    if (_clustersContent) _clustersContent->SetActive(!data.stateData->isLocked);
    if (_towerRoomLockedView) _towerRoomLockedView->Setup(data.stateData->isLocked);
}

RoomClusterView* TowerRoomView::GetClusterBy(const std::string& clusterId) const {
    const auto it = _towerRoomsDic.find(clusterId);
    return it == _towerRoomsDic.end() ? nullptr : it->second;
}

// The result has the length and order of clusterIds, with null for an unknown id, so callers can
// pair the two by index but must check each entry.
std::vector<RoomClusterView*> TowerRoomView::GetClustersBy(const std::vector<std::string>& clusterIds) const {
    std::vector<RoomClusterView*> found(clusterIds.size(), nullptr);
    for (size_t i = 0; i < clusterIds.size(); ++i) found[i] = GetClusterBy(clusterIds[i]);
    return found;
}

CharacterSpot* TowerRoomView::FindCurrentCharacterSpot(const ITowerCharacterView& character) const {
    for (CharacterSpot* spot : charactersSpots) {
        if (spot && spot->HasCharacter(character)) return spot;
    }
    return nullptr;
}

Rect TowerRoomView::EvaluateCharacterSpotsBounds() const {
    if (charactersSpots.empty()) return {};
    Rect result = charactersSpots.front() ? charactersSpots.front()->bounds : Rect{};
    for (CharacterSpot* spot : charactersSpots) {
        // Only occupied spots widen the result. Their bounds are relative to the spot, so a left
        // edge of -1 on a spot at local x 5 counts as 4.
        if (!spot || spot->characters().empty()) continue;
        const platform::Vector3 at = spot->node().localPosition();
        Rect moved = spot->bounds;
        moved.x += at.x;
        moved.y += at.y;
        result = Enclose(result, moved);
    }
    return result;
}

// Centre of the room's bounds in world space: a room at x 10 with bounds from -4 and width 10
// gives 10 - 4 + 5 = 11.
platform::Vector2 TowerRoomView::GetCameraAnchorPosition() const {
    const platform::Vector3 at = node().position();
    return {at.x + _roomBounds.x + _roomBounds.width * 0.5f, at.y + _roomBounds.y + _roomBounds.height * 0.5f};
}

float TowerRoomView::GetBottomPosition() const { return node().position().y + _roomBounds.y; }
float TowerRoomView::GetTopPosition() const { return node().position().y + _roomBounds.y + _roomBounds.height; }

void TowerRoomView::SetReadyToUnlock() {
    // Setup keeps the content inactive while the room is locked, so it is switched on here, before
    // the wall opens.
    if (_clustersContent) _clustersContent->SetActive(true);
    if (_towerRoomLockedView) _towerRoomLockedView->SetReadyForUnlock();
}

task::Task<void> TowerRoomView::CrackWallAndWaitClick() {
    // Returning at once lets the caller go on to the unlock. No configured path counts as normal,
    // while a path that led to no wall is an error.
    if (!_towerRoomLockedView) {
        // A room authored without a wall (the first one) opens without a crack to play.
        if (_lockedViewPath.empty()) platform::Log::Info("[Tower] room {} opens without a wall", towerRoomId);
        else platform::Log::Error("[Tower] room {} has no locked wall to crack", towerRoomId);
        co_return;
    }
    co_await _towerRoomLockedView->WallCrackAnimPlay();
    co_await _towerRoomLockedView->WaitForInteraction();
}

task::Task<void> TowerRoomView::UnlockRoom() {
    if (!_towerRoomLockedView) co_return;
    co_await _towerRoomLockedView->UnlockAnimPlay();
}

// Style 2 keeps just the children named "Style_2" active. A cluster without such a child ends up
// with all its children off.
void TowerRoomView::SetActiveStyle(int style) {
    const std::string wanted = fmt::format("Style_{0}", style);
    for (RoomClusterView* cluster : _clusters) {
        if (!cluster) continue;
        platform::scene::Node& n = cluster->node();
        for (size_t i = 0; i < n.childCount(); ++i) {
            platform::scene::Node* child = n.GetChild(i);
            child->SetActive(style < 0 || child->name() == wanted);
        }
    }
}

} // namespace Orchardy::Scripts::Tower
