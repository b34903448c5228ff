#pragma once
#include "ui/views/InnerView.h"

#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/task/Task.h"

#include <optional>

namespace Orchardy::Scripts::Tower {

class TowerWallAnimator;

// The wall over a locked room: taps ripple it while the room is locked; the
// room's unlock drives the crack, the wait for the player's tap and the dissolve.
class TowerRoomLockedView : public Core::InnerView<bool> {
public:
    // Set in the scene: the tower camera (shaken by the animations) and the animator.
    platform::scene::Node* _camera = nullptr;
    TowerWallAnimator* _animator = nullptr;
    bool _isToShowRippleOnWallHit = true;

    // The tower interaction's wall hits (the locked wall a selection hit).
    // Listened to while the wall's object is enabled.
    void SetWallHits(rx::Observable<TowerRoomLockedView*> wallHits);

    // The wall shows exactly when the room is locked.
    void Setup(const bool& isLocked) override;
    void SetReadyForUnlock();
    // Cracked and waiting for the tap that opens the room.
    bool readyForUnlock() const { return _readyForUnlock; }
    task::Task<void> WallCrackAnimPlay();
    // Ends on the player's next tap on this wall.
    task::Task<void> WaitForInteraction();
    task::Task<void> UnlockAnimPlay();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SubscribeWallHits();
    void OnWallHit();

    std::optional<rx::Observable<TowerRoomLockedView*>> _wallHits;
    bool _readyForUnlock = false;
    rx::Disposable _wallHitSub;
};

} // namespace Orchardy::Scripts::Tower
