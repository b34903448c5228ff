/*
 * Filters a shared stream of wall hits down to this wall and ripples on them until the unlock
 * begins. SetReadyForUnlock then drops that subscription, and WaitForInteraction makes its own on
 * the same stream, so the next tap ends the wait instead of rippling. Without a stream from
 * SetWallHits, that wait ends at once.
 */
#include "tower/walls/TowerRoomLockedView.h"

#include "tower/walls/TowerWallAnimator.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/ISoundService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/scene/Node.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/OperationCanceledException.h"

#include <memory>

namespace Orchardy::Scripts::Tower {

using Tower = Core::Audio::AudioPaths::TowerGroup;

void TowerRoomLockedView::SetWallHits(rx::Observable<TowerRoomLockedView*> wallHits) {
    _wallHits = std::move(wallHits);
    // OnEnable may have run before the stream existed; a disabled wall subscribes when it is
    // enabled.
    if (isActiveAndEnabled()) SubscribeWallHits();
}

void TowerRoomLockedView::Setup(const bool& isLocked) {
    InnerView::Setup(isLocked);
    node().SetActive(isLocked);
}

void TowerRoomLockedView::OnEnable() {
    InnerView::OnEnable();
    SubscribeWallHits();
}

void TowerRoomLockedView::OnDisable() {
    _wallHitSub.Dispose();
    InnerView::OnDisable();
}

void TowerRoomLockedView::SubscribeWallHits() {
    _wallHitSub.Dispose();
    // The flag survives disabling, so a cracked wall that is enabled again does not return to
    // rippling.
    if (!_wallHits || _readyForUnlock) return;
    _wallHitSub = _wallHits->Where([this](TowerRoomLockedView* const& wall) { return wall == this; })
                      .Subscribe([this](TowerRoomLockedView* const&) { OnWallHit(); });
}

void TowerRoomLockedView::OnWallHit() {
    // A tap during a running ripple is dropped, sound included.
    if (!_isToShowRippleOnWallHit || !_animator || _animator->isRippling()) return;
    PlaySound(Tower::WallStoneErrorClip);
    Core::DebugExtension::ForgetWithReport(_animator->PlayRippleAnimation(_camera));
}

void TowerRoomLockedView::SetReadyForUnlock() {
    _readyForUnlock = true;
    _wallHitSub.Dispose();
    if (_animator) _animator->SetReadyToUnlock();
}

task::Task<void> TowerRoomLockedView::WallCrackAnimPlay() {
    if (soundService()) soundService()->Play(Tower::WallStoneErrorClip, lifetimeToken());
    if (_animator) co_await _animator->PlayWallCrackAnimation(_camera, lifetimeToken());
}

task::Task<void> TowerRoomLockedView::WaitForInteraction() {
    if (!_wallHits) co_return;
    task::CompletionSource<void> tapped;
    rx::Disposable sub = _wallHits->Where([this](TowerRoomLockedView* const& wall) { return wall == this; })
                             .Subscribe([tapped](TowerRoomLockedView* const&) mutable { tapped.TrySetResult(); });
    const task::CancellationToken token = lifetimeToken();
    // Without this, a wait that gets no tap would outlast the view's lifetime.
    auto registration = token.Register([tapped]() mutable { tapped.TrySetCanceled(); });
    co_await tapped.task();
}

task::Task<void> TowerRoomLockedView::UnlockAnimPlay() {
    if (soundService()) soundService()->Play(Tower::WallOpenClip, lifetimeToken());
    // Held in a local so the check after the dissolve can run before the view is touched again.
    const task::CancellationToken token = lifetimeToken();
    if (_animator) co_await _animator->PlayDissolveAnimation(_camera, token);
    if (!token.IsCancellationRequested()) node().SetActive(false);
}

} // namespace Orchardy::Scripts::Tower
