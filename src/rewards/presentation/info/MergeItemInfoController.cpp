/*
 * Picks a details window for a reward by looking up its id among the generator configs, then opens
 * it through the window service. The checks run from the most specific case down, and the first
 * match returns, so one tap asks for one window. Nothing is kept between taps.
 */
#include "rewards/presentation/info/MergeItemInfoController.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/production/IQuestProductionContextService.h"
#include "orders/windows/ChestDropDetailsWindowData.h"
#include "orders/windows/ItemCategoryDetailsWindowData.h"
#include "orders/windows/QuestBoxDetailsWindowData.h"
#include "rewards/records/RewardData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Rewards {

MergeItemInfoController::MergeItemInfoController(
    std::shared_ptr<Core::IWindowService> windowService, std::shared_ptr<const Data::IStaticDataService> staticDataService,
    std::shared_ptr<const MergeField::IQuestProductionContextService> questProductionContext)
    : _windowService(std::move(windowService)),
      _staticDataService(std::move(staticDataService)),
      _questProductionContext(std::move(questProductionContext)) {}

// Two services may resolve to null, and the controller is still built; PresentRewardInfo checks
// for them on each call.
std::shared_ptr<MergeItemInfoController> MergeItemInfoController::Create(di::Resolver& resolver) {
    // Optional here: the window side (a container without window inputs); the tables (no resources folder).
    return std::make_shared<MergeItemInfoController>(resolver.TryResolve<Core::IWindowService>(),
                                                     resolver.TryResolve<Data::IStaticDataService>(),
                                                     resolver.Resolve<MergeField::IQuestProductionContextService>());
}

void MergeItemInfoController::PresentRewardInfo(const RewardData& rewardData, const std::shared_ptr<IRewardPresenter>&,
                                                platform::ui::RectTransform*, platform::ui::RectTransform*,
                                                IRewardInfoView*) {
    if (!_windowService || !_staticDataService) {
        platform::Log::Warning("[MergeItemInfoController] no window service or static data: no details for {}",
                               rewardData.id());
        return;
    }
    using namespace Orders;
    // The reward id doubles as the config key. Null means that the item is no generator, which
    // skips the three checks below and ends at the category window.
    const MergeField::GeneratorConfig* config = _staticDataService->generatorConfigs().Find(rewardData.id());
    // The kind is tested before the selection mode, so a Chest whose mode is QuestHelper still
    // opens the chest window, with true as the second argument. An OrdersHelper that is no Chest
    // gets the same window with false.
    if (config && config->kind == MergeField::EGeneratorKind::Chest) {
        Core::DebugExtension::ForgetWithReport(_windowService->OpenFor(ChestDropDetailsWindowData(*config, true)));
        return;
    }
    if (config && config->selectionMode == MergeField::ESelectionMode::QuestHelper) {
        // Read at the tap, so the window gets the hint that is current then. An empty hint does
        // not stop the window from opening.
        auto hint = _questProductionContext ? _questProductionContext->CurrentHint() : std::nullopt;
        Core::DebugExtension::ForgetWithReport(
            _windowService->OpenFor(QuestBoxDetailsWindowData(*config, config->charges, std::move(hint))));
        return;
    }
    if (config && config->selectionMode == MergeField::ESelectionMode::OrdersHelper) {
        Core::DebugExtension::ForgetWithReport(_windowService->OpenFor(ChestDropDetailsWindowData(*config, false)));
        return;
    }
    // Reached without a config, or with one that matched none of the cases above; it needs only
    // the id.
    Core::DebugExtension::ForgetWithReport(_windowService->OpenFor(ItemCategoryDetailsWindowData(rewardData.id())));
}

} // namespace Orchardy::Scripts::Rewards
