/*
 * Snaps the orders panel to the chores card, then keeps a click pointer over a target that the
 * derived class supplies. TryShow starts the Showing task and returns at once; after the snap,
 * Update calls Place to follow the target until Hide.
 */
#include "orders/hints/views/ChoresCardHint.h"

#include "orders/hints/views/ClickHintEffect.h"
#include "orders/panel/IOrdersPanelView.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "core/reporting/DebugExtension.h"

#include "platform/tween/TweenTask.h"

namespace Orchardy::Scripts::Orders {

void ChoresCardHint::Setup(IOrdersPanelView* ordersPanelView) {
    _ordersPanel = ordersPanelView;
    _isAlreadySnappedOnce = false;
    // A new chore index allows one more snap.
    if (_playerProgress)
        collector.Add(_playerProgress->progressData().currentChoreIndexRx().Subscribe(
            [this](const int32_t&) { _isAlreadySnappedOnce = false; }));
}

bool ChoresCardHint::TryShow() {
    if (!_playerProgress || !_ordersPanel || !IsWanted()) return false;
    Core::DebugExtension::ForgetWithReport(Showing(destroyCancellationToken()));
    return true;
}

task::Task<void> ChoresCardHint::Showing(task::Lifetime life) {
    if (!_isAlreadySnappedOnce) {
        // Set before the wait, so a second TryShow during the snap does not start another one.
        _isAlreadySnappedOnce = true;
        if (_snapTween.IsActive()) _snapTween.Kill(true);
        _snapTween = _ordersPanel->SnapToChoresCard();
        if (_snapTween.IsActive()) co_await platform::tween::AsTask(_snapTween, life.token());
    }
    _isShown = true;
    Place();
}

void ChoresCardHint::Place() {
    platform::ui::RectTransform* target = Target();
    // With no target yet the pointer is left as it is, and the next Update tries again.
    if (!target || !_clickHintVfx) return;
    const platform::Vector2 at = PlacementOver(*target);
    if (_clickHintVfx->isPlaying())
        _clickHintVfx->MoveTo(at);
    else
        _clickHintVfx->PlayAt(at);
}

void ChoresCardHint::Update() {
    if (_isShown) Place();
}

void ChoresCardHint::Hide() {
    if (_snapTween.IsActive()) _snapTween.Kill(true);
    _isShown = false;
    if (_clickHintVfx) _clickHintVfx->Stop();
}

} // namespace Orchardy::Scripts::Orders
