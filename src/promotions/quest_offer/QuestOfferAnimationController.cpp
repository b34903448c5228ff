/*
 * Holds a skeleton still on its opening by setting the player's time scale to 0, then lets it run
 * once the window is ready. Setup has to come first, because it finds the graphic the other
 * methods act on; while that pointer is null they leave the skeleton alone. PlayOpen restores
 * time, starts the window's tween beside the opening and ends by looping the idle on track 0.
 */
#include "promotions/quest_offer/QuestOfferAnimationController.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/task/OperationCanceledException.h"

namespace Orchardy::Scripts::Promotions {

QuestOfferAnimationController::QuestOfferAnimationController(platform::scene::ComponentSettings& settings)
    : _open(settings.GetString("open", "open")), _idle(settings.GetString("idle", "idle")) {}

void QuestOfferAnimationController::Setup() {
    _skeletonGraphic = dynamic_cast<platform::skeleton::SkeletonGraphic*>(skeletonAnimation());
    Pause();
    // Time already stands still here, so the opening is posed but does not advance before Unpause.
    if (_skeletonGraphic && _skeletonGraphic->player().state())
        _skeletonGraphic->player().state()->SetAnimation(0, _open, false);
}

void QuestOfferAnimationController::Pause() {
    if (_skeletonGraphic) _skeletonGraphic->player().timeScale = 0;
}

void QuestOfferAnimationController::Unpause() {
    if (_skeletonGraphic) _skeletonGraphic->player().timeScale = 1;
}

task::Task<void> QuestOfferAnimationController::PlayOpen(platform::tween::Sequence openSeq,
                                                         task::CancellationToken cancellationToken) {
    Unpause();
    if (openSeq) openSeq.Play();
    try {
        co_await PlayAnimationAsync(_open, false, 0, cancellationToken);
    } catch (const task::OperationCanceledException&) {
        co_return;
    }
    // The owner may be gone: nothing of it is touched after a cancellation.
    if (cancellationToken.IsCancellationRequested()) co_return;
    if (_skeletonGraphic && _skeletonGraphic->player().state())
        _skeletonGraphic->player().state()->SetAnimation(0, _idle, true);
}

} // namespace Orchardy::Scripts::Promotions
