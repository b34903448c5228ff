/*
 * Fills the factory with a binding from each reward type key to the controller class that pays
 * that kind of reward. Several keys may share one class, which then tells its rewards apart by the
 * promise's data.
 */
#include "rewards/service/DefaultRewardControllers.h"

#include "rewards/service/CleanupRewardController.h"
#include "rewards/service/CoinCrazeRewardController.h"
#include "rewards/service/ContainerRewardController.h"
#include "rewards/service/CurrencyRewardController.h"
#include "rewards/service/FlaskToolRewardController.h"
#include "rewards/service/MergeFieldGeneralRewardController.h"
#include "rewards/service/MortarToolRewardController.h"
#include "rewards/service/PendingRewardController.h"
#include "rewards/service/PotRewardController.h"
#include "rewards/service/RenovationRewardController.h"
#include "rewards/service/RoomUnlockRewardController.h"
#include "rewards/service/StoryMessengerRewardController.h"
#include "rewards/service/XpRewardController.h"

namespace Orchardy::Scripts::Rewards {

void DefaultRewardControllers::Register(RewardControllerFactory& factory) {
    factory.Register<ContainerRewardController>("Container");
    // Both keys feed the same pending stack. The stack checks the item id for the General type and
    // lets sticker packs through unchecked.
    factory.Register<PendingRewardController>("General");
    factory.Register<PendingRewardController>("StickerPack");
    // One class serves all four keys because it works out the storage name from the reward's data
    // at grant time. A further currency needs a key here and a storage under that name, or its
    // grants are skipped.
    for (const char* key : {"Currency", "CoinCurrency", "EnergyCurrency", "GemCurrency"})
        factory.Register<CurrencyRewardController>(key);
    factory.Register<XpRewardController>("Xp");
    factory.Register<RoomUnlockRewardController>("RoomUnlock");
    factory.Register<RenovationRewardController>("Renovation");
    factory.Register<CleanupRewardController>("Cleanup");
    factory.Register<StoryMessengerRewardController>("StoryMessenger");
    factory.Register<CoinCrazeRewardController>("CoinCraze");
    factory.Register<PotRewardController>("Pot");
    factory.Register<MortarToolRewardController>("MortarTool");
    factory.Register<FlaskToolRewardController>("FlaskTool");
    factory.Register<MergeFieldGeneralRewardController>("MergeFieldGeneral");
}

} // namespace Orchardy::Scripts::Rewards
