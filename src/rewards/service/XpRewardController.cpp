/*
 * Applies an experience reward by passing its count to the player progress service, which is
 * looked up once at creation and may be null.
 */
#include "rewards/service/XpRewardController.h"

#include "platform/di/Resolver.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

XpRewardController::XpRewardController(std::shared_ptr<Progress::IPlayerProgressService> progress)
    : _playerProgressService(std::move(progress)) {}

std::shared_ptr<XpRewardController> XpRewardController::Create(di::Resolver& resolver, IRewardService& service,
                                                               std::shared_ptr<RewardPromise> promise) {
    // Optional here: progress and its grants (they need the tables and the window inputs).
    auto controller = std::make_shared<XpRewardController>(resolver.TryResolve<Progress::IPlayerProgressService>());
    // The constructor takes only the progress service; the reward service and the promise arrive
    // here, before the controller is handed out.
    controller->Construct(service, std::move(promise));
    return controller;
}

void XpRewardController::OnBeforeGrantApply() {
    // A missing service shows up only now, at the grant: the promise is skipped with a reason and
    // no experience is promised.
    if (!_playerProgressService) {
        _promise->Skip("Reward couldn't be granted. No player progress to promise experience to.");
        return;
    }
    _playerProgressService->PromiseXp(_promise->data().count());
}

} // namespace Orchardy::Scripts::Rewards
