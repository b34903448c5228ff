#pragma once
#include "merge_screen/input/Interaction.h"
#include "merge_screen/input/OrchardyInput.h"

#include "platform/math/Vector.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <map>
#include <string_view>

namespace Orchardy::Scripts::Tower {

class RoomClusterView;
class TowerRoomLockedView;
class TowerRoomView;

// A hold on an interactable cluster: where the finger is (screen pixels),
// the room that holds the cluster and the cluster itself.
struct TowerInteractionActionData {
    platform::Vector2 pointerPosition;
    TowerRoomView* roomView = nullptr;
    RoomClusterView* roomClusterView = nullptr;
};

enum class EActionType { Drag = 0, Pinch = 1, Hold = 2, Select = 3 };

// The tower scene's pointer input, republished for the camera (drags and
// pinches), the tower view (holds on clusters, releases), the locked walls
// (selects on them) and the tap effect (touch-downs). Drags, pinches, holds
// and selects can each be blocked; taps and releases never are.
class TowerInteraction : public MergeScreen::Interaction<MergeScreen::OrchardyInput> {
public:
    static constexpr std::string_view _TOWER_DECOR_LAYER = "TowerDecor";
    static constexpr std::string_view _TOWER_WALL_LAYER = "Default";
    // The finger must move this far from its touch-down before a drag begins.
    static constexpr float kDragActivationDistance = 20;

    // World point under the drag's start.
    rx::Observable<platform::Vector2> onDragBegun() const { return _onDragBegun; }
    // World movement under the finger in one drag step.
    rx::Observable<platform::Vector2> onDragDeltaChanged() const { return _onDragDeltaChanged; }
    // Release minus the last drag position, in pixels.
    rx::Observable<platform::Vector2> onDragEnded() const { return _onDragEnded; }
    rx::Observable<rx::Unit> onPinchBegun() const { return _onPinchBegun; }
    // The change of the finger distance since the pinch began, in pixels.
    rx::Observable<float> onPinching() const { return _onPinching; }
    rx::Observable<rx::Unit> onPinchEnded() const { return _onPinchEnded; }
    rx::Observable<TowerInteractionActionData> onClusterHeld() const { return _onClusterHeld; }
    // A drag begins (its start), a pinch begins (zero) or the finger lifts (its position).
    rx::Observable<platform::Vector2> onClusterUntouched() const { return _onClusterUntouched; }
    rx::Observable<TowerRoomLockedView*> onWallHit() const { return _onWallHit; }
    rx::Observable<platform::Vector2> onTap() const { return _onTap; }

    void BlockAllActions();
    void UnblockAllActions();
    void SetActionBlocker(EActionType actionType, bool isBlocked);
    bool IsBlocked(EActionType actionType) const { return _actionBlockers.at(actionType); }

    // Hands every locked wall under `root` this interaction's wall hits.
    void ConnectWalls(platform::scene::Node& root);

protected:
    void SubscribeToActions() override;

private:
    void OnDragBegun(const MergeScreen::BeginDragCtx& context);
    void OnDragging(platform::Vector2 position);
    void OnDragEnded(platform::Vector2 position);
    void OnPinchBegun();
    void OnPinching(float step);
    void OnPinchEnded();
    void OnSelect(platform::Vector2 position);
    void OnHold(platform::Vector2 position);
    platform::Vector2 WorldPoint(platform::Vector2 screen) const;

    rx::Subject<platform::Vector2> _onDragBegun;
    rx::Subject<platform::Vector2> _onDragDeltaChanged;
    rx::Subject<platform::Vector2> _onDragEnded;
    rx::Subject<rx::Unit> _onPinchBegun;
    rx::Subject<float> _onPinching;
    rx::Subject<rx::Unit> _onPinchEnded;
    rx::Subject<TowerInteractionActionData> _onClusterHeld;
    rx::Subject<platform::Vector2> _onClusterUntouched;
    rx::Subject<TowerRoomLockedView*> _onWallHit;
    rx::Subject<platform::Vector2> _onTap;

    std::map<EActionType, bool> _actionBlockers{
        {EActionType::Drag, false}, {EActionType::Pinch, false}, {EActionType::Hold, false}, {EActionType::Select, false}};
    platform::Vector2 _dragPrevCameraPosition{0, 0};
    float _pinchTotalDelta = 0;
};

} // namespace Orchardy::Scripts::Tower
