/*
 * Connects names and types to the things that draw them: component names to classes, window types
 * to template addresses, reward templates to files, and sprite names to atlases.
 * RegisterViewComponents prepares a component registry, and BindViewServices does the rest for one
 * container, setting up the sprite sheets before the services and scene content that follow. What
 * must live as long as the container is held by the deleters of the instances bound in it. Two
 * static weak pointers lead component factories, which can outlive an install, to the sprites and
 * templates of the running one.
 */
#include "game/install/InstallerSupport.h"
#include "events/ruvara/RuvaraEventActivationWindow.h"
#include "events/ruvara/RuvaraQueenAvatarAnimator.h"

#include "cloud/account/CloudAccountComponents.h"
#include "cloud/account/CloudConflictWindow.h"
#include "cloud/reset/HardResetComponents.h"
#include "cloud/reset/HardResetWindow.h"
#include "game/install/MainSceneContent.h"
#include "game/install/PresentationBindings.h"
#include "game/install/TowerSceneContent.h"
#include "core/scenes/SceneRegistry.h"
#include "data/content/IContentService.h"
#include "data/localization/LocalizationComponents.h"
#include "merge_screen/hints/HintMessagePanel.h"
#include "merge_screen/input/MergeScreenInteractions.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/UiSystem.h"
#include "progress/windows/LevelCompleteWindow.h"
#include "orders/panel/IngredientView.h"
#include "orders/panel/OrderRewardBar.h"
#include "orders/panel/OrderRewardView.h"
#include "orders/storage/ItemStorageComponents.h"
#include "orders/storage/ItemStorageWindow.h"
#include "orders/windows/ChooseYourRewardWindow.h"
#include "orders/windows/GeneratorUpgradeWindow.h"
#include "merge_screen/flask/FlaskLootWindow.h"
#include "merge_screen/flask/FlaskViewComponents.h"
#include "orders/windows/GeneratorWindowComponents.h"
#include "orders/windows/ChestDropDetailsWindow.h"
#include "orders/windows/DetailsWindowComponents.h"
#include "orders/windows/ItemCategoryDetailsWindow.h"
#include "orders/windows/QuestBoxDetailsWindow.h"
#include "progress/windows/ChoresWindow.h"
#include "progress/windows/LevelProgressWindow.h"
#include "progress/collections/ProgressCollectionsComponents.h"
#include "progress/collections/ProgressCollectionsWindow.h"
#include "events/coin_craze/CoinCrazeViews.h"
#include "quests/weekly_goals/views/WeeklyGoalsComponents.h"
#include "quests/weekly_goals/views/WeeklyGoalsRewardWindow.h"
#include "quests/weekly_goals/views/WeeklyGoalsTaskToastView.h"
#include "quests/weekly_goals/views/WeeklyGoalsWindow.h"
#include "events/season_pass/views/SeasonPassContinueWindow.h"
#include "events/season_pass/views/SeasonPassLastChanceWindow.h"
#include "events/season_pass/views/SeasonPassMainWindow.h"
#include "events/season_pass/views/SeasonPassOfferWindow.h"
#include "events/season_pass/views/SeasonPassTaskToastView.h"
#include "events/season_pass/views/SeasonPassTasksCompletedWindow.h"
#include "events/season_pass/views/SeasonPassViewComponents.h"
#include "events/hat_trick/views/HatTrickEventOverWindow.h"
#include "events/hat_trick/views/HatTrickMainWindow.h"
#include "events/hat_trick/views/HatTrickViewComponents.h"
#include "events/vitrage/views/VitrageComingSoonWindow.h"
#include "events/vitrage/views/VitrageMainWindow.h"
#include "events/vitrage/views/VitrageViewComponents.h"
#include "events/starlight_cup/views/StarlightCupComingSoonWindow.h"
#include "events/starlight_cup/views/StarlightCupMainWindow.h"
#include "events/starlight_cup/views/StarlightCupPresentationWindow.h"
#include "events/starlight_cup/views/StarlightCupViewComponents.h"
#include "events/crystal_mine/views/CrystalMineEventOverWindow.h"
#include "events/crystal_mine/views/CrystalMineMainWindow.h"
#include "events/crystal_mine/views/CrystalMineViewComponents.h"
#include "events/mini_merge/traveler/book/MiniMergeBookComponents.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferComponents.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindow.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindow.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsWindow.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerEventWindow.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBarSlotView.h"
#include "shop/ads/NoAdsOfferViews.h"
#include "promotions/diamond_pack/DiamondPackViews.h"
#include "promotions/quest_offer/QuestOfferBadge.h"
#include "promotions/quest_offer/QuestOfferWindow.h"
#include "promotions/energy_pact/EnergyPactViews.h"
#include "promotions/black_friday/views/BlackFridayStampCardWindow.h"
#include "promotions/disco_party/DiscoPartyViews.h"
#include "promotions/chain/ChainPromotionViews.h"
#include "promotions/energy_offers/EnergyOffersViews.h"
#include "promotions/starter_pack/StarterPackViews.h"
#include "promotions/black_friday/market/BlackFridayMarketViews.h"
#include "promotions/black_friday/same_price/BlackFridaySamePriceViews.h"
#include "promotions/black_friday/same_price/BlackFridaySamePriceWindow.h"
#include "events/starter_bonus/StarterBonusViews.h"
#include "events/welcome_back/WelcomeBackWindow.h"
#include "quests/login_rewards/views/LoginRewardsWindow.h"
#include "quests/daily/views/DailyQuestsWindow.h"
#include "quests/familiar/views/FamiliarQuestWindow.h"
#include "shop/rate/ContactUsWindow.h"
#include "shop/rate/RateUsWindow.h"
#include "shop/views/OutOfGemsWindow.h"
#include "shop/views/ShopViewComponents.h"
#include "shop/views/ShopWindow.h"
#include "progress/days/windows/ComingSoonWindow.h"
#include "progress/days/windows/DayCompletedWindow.h"
#include "progress/profile/windows/PlayerProfileWindow.h"
#include "progress/windows/LevelWindowComponents.h"
#include "rewards/presentation/DefaultRewardWindow.h"
#include "rewards/grant/GrantRewardWindow.h"
#include "rewards/grant/GrantRewardWindowComponents.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "rewards/presentation/info/RewardInfoComponents.h"
#include "ui/badges/BadgeComponents.h"
#include "ui/common_windows/CommonWindowComponents.h"
#include "ui/common_windows/ConfirmationWindow.h"
#include "events/mini_merge/views/MiniMergeViewComponents.h"
#include "events/mini_merge/views/MiniMergeRewardsWindow.h"
#include "events/mini_merge/views/MiniMergeWindow.h"
#include "events/mini_merge/views/NewItemFoundWindow.h"
#include "ui/common_windows/LoaderCoverWindow.h"
#include "ui/reward_views/ProbabilityWindow.h"
#include "ui/factories/ViewRegistry.h"
#include "ui/hud/HudComponents.h"
#include "ui/loading/LoadingComponents.h"
#include "ui/markers/AlertComponents.h"
#include "ui/UiBindings.h"
#include "ui/reward_tooltips/RewardTooltipComponents.h"
#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/rewards/RewardWidgetComponents.h"
#include "ui/skeleton/IdleAnimatorComponents.h"
#include "ui/toasts/EnergyModeSwitchToastView.h"
#include "ui/toasts/TextToastView.h"
#include "ui/toasts/ToastComponents.h"
#include "ui/views/ViewBehaviour.h"
#include "ui/widgets/WidgetComponents.h"
#include "ui/windows/WindowComponents.h"
#include "progress/avatars/AvatarComponents.h"
#include "tower/characters/TowerCharacters.h"
#include "tower/ui/TowerUiComponents.h"
#include "tower/screen/TowerScreen.h"
#include "story/intro/IntroComponents.h"
#include "story/settings/SettingsComponents.h"
#include "story/messenger/views/StoryMessengerComponents.h"
#include "story/messenger/views/StoryMessengerWindow.h"
#include "story/tutorial/window/TutorialWindow.h"
#include "story/tutorial/window/TutorialWindowComponents.h"
#include "platform/render/MaterialInstance.h"
#include "collections/album/AlbumComponents.h"
#include "collections/album/StarsShopViews.h"
#include "collections/album/StickerAlbumViews.h"
#include "collections/how_to/HowToComponents.h"
#include "collections/pack_opening/GrantStickerRewardWindow.h"
#include "collections/pack_opening/PackOpeningComponents.h"
#include "collections/how_to/StickerHowToWindows.h"
#include "collections/CollectionBindings.h"
#include "tower/TowerBindings.h"
#include "collections/stickers/StickerViewComponents.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <map>
#include <optional>

namespace Orchardy::Scripts::Core::InstallerSupport {

// Components view templates name, added once: the registry may outlive an
// install, and a name taken twice is a wiring error.
void RegisterViewComponents(platform::scene::ComponentRegistry& registry) {
    // One name is tested on behalf of a whole group. When "LoadingWindowView" is found, the
    // loading group is taken as present and its function is not called. The tested name must
    // therefore be one which that function adds; with any other name, a second call would register
    // the group again.
    if (!registry.Find("LoadingWindowView")) RegisterLoadingComponents(registry);
    if (!registry.Find("TimerView")) RegisterWidgetComponents(registry);
    if (!registry.Find("LocalizeText")) RegisterLocalizationComponents(registry);
    if (!registry.Find("WindowAppearAnimation")) RegisterWindowComponents(registry);
    if (!registry.Find("ToastsPresenterView")) RegisterToastComponents(registry);
    if (!registry.Find("ConfirmationWindow")) RegisterCommonWindowComponents(registry);
    if (!registry.Find("BadgeHolderView")) UI::RegisterBadgeComponents(registry);
    if (!registry.Find("AlertView")) Alert::RegisterAlertComponents(registry);
    if (!registry.Find("RandomIdleAnimator")) UI::RegisterIdleAnimatorComponents(registry);
    // The tests do not depend on each other, so a registry that already holds some groups still
    // gets the ones it lacks. A new module needs its own line here before its templates can be
    // instantiated, since templates find their components by these names.
    if (!registry.Find("TopPanelView")) UI::RegisterHudComponents(registry);
    if (!registry.Find("RedNotifier")) UI::RegisterRewardWidgetComponents(registry);
    if (!registry.Find("RewardTooltipView")) RegisterRewardTooltipComponents(registry);
    if (!registry.Find("RewardView")) Rewards::RegisterRewardViewComponents(registry);
    if (!registry.Find("MergeFieldInteraction")) MergeScreen::RegisterInteractionComponents(registry);
    if (!registry.Find("HintMessagePanel")) MergeScreen::RegisterHintMessageComponents(registry);
    if (!registry.Find("RewardInfoViewHolder")) Rewards::RegisterRewardInfoComponents(registry);
    if (!registry.Find("CommonRewardView")) RegisterCommonRewardViewComponents(registry);
    if (!registry.Find("GrantRewardWindow")) Rewards::RegisterGrantRewardWindowComponents(registry);
    if (!registry.Find("LevelProgressWindow")) Progress::RegisterLevelWindowComponents(registry);
    if (!registry.Find("ProgressCollectionsWindow")) Progress::RegisterProgressCollectionsComponents(registry);
    if (!registry.Find("MandatoryUpdateView")) Cloud::RegisterCloudAccountComponents(registry);
    if (!registry.Find("HardResetWindow")) HardReset::RegisterHardResetComponents(registry);
    if (!registry.Find("AvatarAnimator")) Progress::RegisterAvatarComponents(registry);
    // The Ruvara event has two registration functions, one for the avatar and one for the window,
    // and so it has two tests. One test for both would skip the second function whenever only the
    // first had run.
    if (!registry.Find("RuvaraQueenAvatarAnimator")) Events::Ruvara::RegisterRuvaraComponents(registry);
    if (!registry.Find("RuvaraEventActivationWindow")) Events::Ruvara::RegisterRuvaraWindowComponents(registry);
    if (!registry.Find("TowerAvatarAnimator")) Tower::RegisterTowerCharacterComponents(registry);
    if (!registry.Find("ItemStorageWindow")) Orders::RegisterItemStorageWindowComponents(registry);
    if (!registry.Find("GeneratorUpgradeWindow")) Orders::RegisterGeneratorWindowComponents(registry);
    if (!registry.Find("CoinCrazeWindow")) SpecialEvents::CoinCraze::RegisterCoinCrazeComponents(registry);
    if (!registry.Find("WelcomeBackWindow")) SpecialEvents::WelcomeBack::RegisterWelcomeBackComponents(registry);
    if (!registry.Find("StarterBonusGoalWindow")) SpecialEvents::StarterBonus::RegisterStarterBonusComponents(registry);
    // The tower's components come in three groups: characters above, interface pieces here and the
    // screen below. Each is tested by a name of its own, so finding one of them says nothing about
    // the other two.
    if (!registry.Find("ChooseTowerStyleView")) Tower::RegisterTowerUiComponents(registry);
    if (!registry.Find("RateUsWindow")) Shop::RegisterRateUsComponents(registry);
    if (!registry.Find("TowerScreen")) Tower::RegisterTowerScreenComponents(registry);
    if (!registry.Find("FlaskLootWindow")) MergeScreen::Tools::RegisterFlaskLootWindowComponents(registry);
    if (!registry.Find("ItemCategoryDetailsWindow")) Orders::RegisterDetailsWindowComponents(registry);
    if (!registry.Find("NoAdsOfferWindow")) Shop::RegisterNoAdsOfferComponents(registry);
    if (!registry.Find("OutOfEnergyWindow")) Promotions::RegisterEnergyOffersComponents(registry);
    if (!registry.Find("StarterPackWindow")) Promotions::RegisterStarterPackComponents(registry);
    if (!registry.Find("DiamondPackOfferWindow")) Promotions::RegisterDiamondPackComponents(registry);
    if (!registry.Find("EnergyPactWindow")) Promotions::RegisterEnergyPactComponents(registry);
    if (!registry.Find("ChainPromotionWindow")) Promotions::RegisterChainPromotionComponents(registry);
    if (!registry.Find("BlackFridayStampCardWindow")) Promotions::RegisterBlackFridayComponents(registry);
    if (!registry.Find("QuestOfferWindow")) Promotions::RegisterQuestOfferComponents(registry);
    if (!registry.Find("DiscoPartyWindow")) Promotions::RegisterDiscoPartyComponents(registry);
    if (!registry.Find("ShopWindow")) Shop::RegisterShopViewComponents(registry);
    if (!registry.Find("MainMenuWindow")) Story::Settings::RegisterSettingsComponents(registry);
    if (!registry.Find("IntroComicsWindow")) Story::Intro::RegisterIntroComponents(registry);
    if (!registry.Find("StoryMessengerWindow")) Story::Messenger::RegisterStoryMessengerComponents(registry);
    if (!registry.Find("TutorialWindow")) Story::RegisterTutorialWindowComponents(registry);
    if (!registry.Find("StickerView")) Collections::RegisterStickerViewComponents(registry);
    if (!registry.Find("StickerHowToWindow")) Collections::RegisterHowToComponents(registry);
    if (!registry.Find("StickerCollectionMainWindow")) Collections::RegisterAlbumComponents(registry);
    if (!registry.Find("GrantStickerRewardWindow")) Collections::RegisterPackOpeningComponents(registry);
    if (!registry.Find("WeeklyGoalsWindow")) Quests::RegisterWeeklyGoalsComponents(registry);
    if (!registry.Find("LoginRewardsWindow")) Quests::RegisterLoginRewardsComponents(registry);
    // The tested component need not be a window. The season pass is recognised by its badge here,
    // and so are the vitrage and starlight cup events further down. Renaming such a badge means
    // changing the test as well.
    if (!registry.Find("SeasonPassBadge")) Events::SeasonPass::RegisterSeasonPassViewComponents(registry);
    if (!registry.Find("DailyQuestsWindow")) Quests::RegisterDailyQuestsComponents(registry);
    if (!registry.Find("FamiliarQuestWindow")) Quests::RegisterFamiliarQuestComponents(registry);
    if (!registry.Find("MiniMergeWindow")) SpecialEvents::MiniMerge::RegisterMiniMergeViewComponents(registry);
    if (!registry.Find("HatTrickMainWindow")) Events::HatTrick::RegisterHatTrickViewComponents(registry);
    if (!registry.Find("VitrageBadge")) Events::Vitrage::RegisterVitrageViewComponents(registry);
    if (!registry.Find("StarlightCupBadge")) Events::StarlightCup::RegisterStarlightCupViewComponents(registry);
    if (!registry.Find("CrystalMineMainWindow")) Events::CrystalMine::RegisterCrystalMineViewComponents(registry);
    // The mini-merge book and offers are registered apart from the mini-merge views above, so each
    // part carries its own test although they share a namespace.
    if (!registry.Find("MiniMergeCollectionsWindow")) SpecialEvents::MiniMerge::RegisterMiniMergeBookComponents(registry);
    if (!registry.Find("MiniMergeProgressOfferBadge")) SpecialEvents::MiniMerge::RegisterMiniMergeOfferComponents(registry);
    if (!registry.Find("BlackFridayMarketWindow")) Promotions::RegisterBlackFridayMarketComponents(registry);
    if (!registry.Find("BlackFridaySamePriceBadge")) Promotions::RegisterBlackFridaySamePriceComponents(registry);
    // The traveler's event card with its still copy of the items bar.
    if (!registry.Find("MiniMergeTravelerEventWindow")) {
        // These three have no registration function of their own and are added one by one. Only
        // the window's name is tested, so the bar and its slot must not be registered under these
        // names anywhere else; otherwise the first call would take a name twice.
        registry.Register<SpecialEvents::MiniMerge::MiniMergeTravelerEventWindow>("MiniMergeTravelerEventWindow");
        registry.Register<SpecialEvents::MiniMerge::MiniMergeTravelerItemsBar>("MiniMergeTravelerItemsBar");
        registry.Register<SpecialEvents::MiniMerge::MiniMergeTravelerItemsBarSlotView>("MiniMergeTravelerItemsBarSlotView");
    }
}

namespace {

// Addresses are the templates' paths in the built-in content folder. A later
// entry for a key replaces the earlier one, so a second install changes nothing.
void RegisterGameViews(ViewRegistry& views) {
    // The type is the key and the string is the address of its template, written without an
    // extension. When a template file moves, its string has to change here too, because the
    // compiler cannot notice an address that no longer matches a file.
    views.RegisterWindow<ConfirmationWindow>("ui/common/ConfirmationWindow");
    views.RegisterWindow<LoaderCoverWindow>("ui/common/LoaderCoverWindow");
    views.RegisterWindow<ProbabilityWindow>("ui/common/ProbabilityWindow");
    views.RegisterWindow<Progress::LevelProgressWindow>("progress/LevelProgressWindow");
    views.RegisterWindow<Progress::LevelCompleteWindow>("progress/LevelCompleteWindow");
    views.RegisterWindow<Progress::ChoresWindow>("progress/ChoresWindow");
    views.RegisterWindow<Progress::PlayerProfileWindow>("progress/PlayerProfileWindow");
    views.RegisterWindow<Progress::DayCompletedWindow>("progress/DayCompletedWindow");
    views.RegisterWindow<Progress::ComingSoonWindow>("progress/ComingSoonWindow");
    views.RegisterWindow<Progress::ProgressCollectionsWindow>("progress/collections/ProgressCollectionsWindow");
    views.RegisterWindow<Rewards::DefaultRewardWindow>("rewards/DefaultRewardWindow");
    views.RegisterWindow<Rewards::GrantRewardWindow>("rewards/grant/GrantRewardWindow");
    // The folder follows the template files and not the class's namespace: the conflict window and
    // the hard reset window come from different namespaces but share "ui/cloud".
    views.RegisterWindow<CloudSave::CloudConflictWindow>("ui/cloud/CloudConflictWindow");
    views.RegisterWindow<HardReset::HardResetWindow>("ui/cloud/HardResetWindow");
    // The last part of an address is the template's file name, which can differ from the class
    // name. This one ends in "WindowView", as do the flask loot and item category windows below,
    // so an address should not be worked out from the type.
    views.RegisterWindow<Orders::ItemStorageWindow>("orders/storage/ItemStorageWindowView");
    views.RegisterWindow<Orders::GeneratorUpgradeWindow>("orders/windows/GeneratorUpgradeWindow");
    views.RegisterWindow<Orders::ChooseYourRewardWindow>("orders/windows/ChooseYourRewardWindow");
    views.RegisterWindow<Events::Ruvara::RuvaraEventActivationWindow>("events/ruvara/RuvaraEventActivationWindow");
    views.RegisterWindow<SpecialEvents::CoinCraze::CoinCrazeWindow>("events/coin_craze/CoinCrazeWindow");
    views.RegisterWindow<SpecialEvents::WelcomeBack::WelcomeBackWindow>("events/welcome_back/WelcomeBackWindow");
    views.RegisterWindow<SpecialEvents::StarterBonus::StarterBonusGoalWindow>("events/starter_bonus/StarterBonusGoalWindow");
    views.RegisterWindow<SpecialEvents::StarterBonus::StarterBonusRewardWindow>("events/starter_bonus/StarterBonusRewardWindow");
    views.RegisterWindow<Shop::RateUsWindow>("shop/rate/RateUsWindow");
    views.RegisterWindow<Shop::ContactUsWindow>("shop/rate/ContactUsWindow");
    views.RegisterWindow<MergeScreen::Tools::FlaskLootWindow>("merge_screen/flask/FlaskLootWindowView");
    views.RegisterWindow<Orders::ItemCategoryDetailsWindow>("orders/windows/ItemCategoryDetailsWindowView");
    views.RegisterWindow<Orders::ChestDropDetailsWindow>("orders/windows/ChestDropDetailsWindow");
    views.RegisterWindow<Orders::QuestBoxDetailsWindow>("orders/windows/QuestBoxDetailsWindow");
    views.RegisterWindow<Shop::NoAdsOfferWindow>("shop/ads/NoAdsOfferWindow");
    views.RegisterWindow<Promotions::OutOfEnergyWindow>("promotions/energy_offers/OutOfEnergyWindow");
    views.RegisterWindow<Promotions::EnergyRushWindow>("promotions/energy_offers/EnergyRushWindow");
    views.RegisterWindow<Promotions::StarterPackWindow>("promotions/starter_pack/StarterPackWindow");
    views.RegisterWindow<Promotions::DiamondPackOfferWindow>("promotions/diamond_pack/DiamondPackOfferWindow");
    views.RegisterWindow<Promotions::EnergyPactWindow>("promotions/energy_pact/EnergyPactWindow");
    views.RegisterWindow<Promotions::EnergyPactRewardsLockedWindow>("promotions/energy_pact/EnergyPactRewardsLockedWindow");
    views.RegisterWindow<Promotions::EnergyPactChallengeOverWindow>("promotions/energy_pact/EnergyPactChallengeOverWindow");
    views.RegisterWindow<Promotions::ChainPromotionWindow>("promotions/chain/ChainPromotionWindow");
    views.RegisterWindow<Promotions::BlackFridayStampCardWindow>("promotions/black_friday/BlackFridayStampCardWindow");
    views.RegisterWindow<Promotions::QuestOfferWindow>("promotions/quest_offer/QuestOfferWindow");
    views.RegisterWindow<Promotions::DiscoPartyWindow>("promotions/disco_party/DiscoPartyWindow");
    views.RegisterWindow<Promotions::DiscoPartyCompletedWindow>("promotions/disco_party/DiscoPartyCompletedWindow");
    views.RegisterWindow<Shop::ShopWindow>("shop/ShopWindow");
    views.RegisterWindow<Story::Messenger::StoryMessengerWindow>("story/messenger/StoryMessengerWindow");
    views.RegisterWindow<Shop::OutOfGemsWindow>("shop/OutOfGemsWindow");
    views.RegisterWindow<Story::TutorialWindow>("story/tutorial/TutorialWindow");
    views.RegisterWindow<Collections::StickerSetCompleteWindow>("ui/collections/StickerSetCompleteWindow");
    views.RegisterWindow<Collections::StickerHowToWindow>("ui/collections/StickerHowToWindow");
    views.RegisterWindow<Collections::StickerCollectionMainWindow>("ui/collections/StickerCollectionMainWindow");
    views.RegisterWindow<Collections::StickerSetWindow>("ui/collections/StickerSetWindow");
    views.RegisterWindow<Collections::StickerStarsShopWindow>("ui/collections/StickerStarsShopWindow");
    views.RegisterWindow<Collections::GrantStickerRewardWindow>("ui/collections/GrantStickerRewardWindow");
    views.RegisterWindow<Quests::LoginRewardsWindow>("quests/login_rewards/LoginRewardsWindow");
    views.RegisterWindow<Events::SeasonPass::SeasonPassPresentationWindow>("events/season_pass/SeasonPassPresentationWindow");
    views.RegisterWindow<Events::SeasonPass::SeasonPassMainWindow>("events/season_pass/SeasonPassMainWindow");
    views.RegisterWindow<Events::SeasonPass::SeasonPassEndWindow>("events/season_pass/SeasonPassEndWindow");
    views.RegisterWindow<Events::SeasonPass::SeasonPassOfferWindow>("events/season_pass/SeasonPassOfferWindow");
    views.RegisterWindow<Events::SeasonPass::SeasonPassLastChanceWindow>("events/season_pass/SeasonPassLastChanceWindow");
    views.RegisterWindow<Events::SeasonPass::SeasonPassTasksCompletedWindow>("events/season_pass/SeasonPassTasksCompletedWindow");
    // Toasts are registered as inner views and not as windows, so they belong to a different
    // lookup from the lines around them. Registering one with RegisterWindow would still look
    // right here, but a request for the inner view would not find it.
    views.RegisterInnerView<Events::SeasonPass::SeasonPassTaskToastView>("events/season_pass/SeasonPassTaskToastView");
    views.RegisterWindow<Quests::DailyQuestsWindow>("quests/daily/DailyQuestsWindow");
    views.RegisterWindow<Quests::FamiliarQuestWindow>("quests/familiar/FamiliarQuestWindow");
    views.RegisterInnerView<TextToastView>("ui/toasts/TextToastView");
    views.RegisterInnerView<EnergyModeSwitchToastView>("ui/toasts/EnergyModeSwitchToastView");
    views.RegisterWindow<Quests::WeeklyGoalsWindow>("quests/weekly_goals/WeeklyGoalsWindow");
    views.RegisterWindow<Quests::WeeklyGoalsRewardWindow>("quests/weekly_goals/WeeklyGoalsRewardWindow");
    views.RegisterInnerView<Quests::WeeklyGoalsTaskToastView>("quests/weekly_goals/WeeklyGoalsTaskToastView");
    views.RegisterWindow<SpecialEvents::MiniMerge::MiniMergeWindow>("events/mini_merge/MiniMergeWindow");
    views.RegisterWindow<Events::HatTrick::HatTrickMainWindow>("events/hat_trick/HatTrickMainWindow");
    views.RegisterWindow<Events::HatTrick::HatTrickEventOverWindow>("events/hat_trick/HatTrickEventOverWindow");
    views.RegisterWindow<Events::Vitrage::VitrageComingSoonWindow>("events/vitrage/VitrageComingSoonWindow");
    views.RegisterWindow<Events::Vitrage::VitrageMainWindow>("events/vitrage/VitrageMainWindow");
    views.RegisterWindow<SpecialEvents::Vitrage::StarlightCupComingSoonWindow>("events/starlight_cup/StarlightCupComingSoonWindow");
    views.RegisterWindow<Events::StarlightCup::StarlightCupPresentationWindow>("events/starlight_cup/StarlightCupPresentationWindow");
    views.RegisterWindow<Events::StarlightCup::StarlightCupMainWindow>("events/starlight_cup/StarlightCupMainWindow");
    views.RegisterWindow<SpecialEvents::MiniMerge::MiniMergeRewardsWindow>("events/mini_merge/MiniMergeRewardsWindow");
    views.RegisterWindow<SpecialEvents::MiniMerge::NewItemFoundWindow>("events/mini_merge/NewItemFoundWindow");
    views.RegisterWindow<Events::CrystalMine::CrystalMineMainWindow>("events/crystal_mine/CrystalMineMainWindow");
    views.RegisterWindow<Events::CrystalMine::CrystalMineEventOverWindow>("events/crystal_mine/CrystalMineEventOverWindow");
    // The traveler's windows lie one folder deeper than the general mini-merge windows above,
    // although their classes share one namespace.
    views.RegisterWindow<SpecialEvents::MiniMerge::MiniMergeCollectionsWindow>("events/mini_merge/traveler/MiniMergeCollectionsWindow");
    views.RegisterWindow<SpecialEvents::MiniMerge::MiniMergeProgressOfferWindow>("events/mini_merge/traveler/MiniMergeProgressOfferWindow");
    views.RegisterWindow<SpecialEvents::MiniMerge::MiniMergeOfferWindow>("events/mini_merge/traveler/MiniMergeOfferWindow");
    views.RegisterWindow<SpecialEvents::MiniMerge::MiniMergeTravelerEventWindow>("events/mini_merge/traveler/MiniMergeTravelerEventWindow");
    views.RegisterWindow<Promotions::BlackFridayPresentationWindow>("promotions/black_friday/market/BlackFridayPresentationWindow");
    views.RegisterWindow<Promotions::BlackFridayMarketWindow>("promotions/black_friday/market/BlackFridayMarketWindow");
    views.RegisterWindow<Promotions::BlackFridaySamePriceWindow>("promotions/black_friday/same_price/BlackFridaySamePriceWindow");
}

// Templates the reward views build by key: the summaries' rows and cells,
// the flights' reward copies, the info tooltips with their cells, and the
// chores window's segments and reward previews, the profile's avatar slots and
// its next-level rewards tooltip, the collection book's sections, slots and button. What they build are views of
// the project container.
constexpr const char* kRewardTemplates[] = {"rewards/RewardCell", "rewards/RewardRow", "rewards/ContainerContentsView",
                                            "rewards/ContainerContentsCell", "rewards/ContainerContentsRow", "rewards/info/ContainerTooltip",
                                            "rewards/info/DefaultTooltip", "rewards/info/RewardInfoCell",
                                            "progress/ChoreSegment", "progress/LastChoreSegment",
                                            "progress/ChoreSegmentRewardTooltip", "progress/AvatarSlot",
                                            "ui/reward_views/MultiRewardsTooltip", "ui/reward_views/RewardLine",
                                            "progress/collections/CategorySection", "progress/collections/ItemSlot",
                                            "progress/collections/ItemSlotRewarded", "progress/collections/LastItemSlot",
                                            "progress/collections/LastItemSlotRewarded", "progress/collections/ProgressCollectionsButton",
                                            "tower/ui/ChooseTowerStyleView", "tower/ui/NavigateBackMarker",
                                            "tower/ui/MergeScreenButton", "tower/ui/DayProgressButton", "tower/TowerCharactersView",
                                            "tower/ui/ChooseTowerStyleProgressBar",
                                            "orders/windows/GeneratorItemView", "orders/windows/ChooseYourRewardFlight",
                                            "merge_screen/flask/FlaskLootRewardView",
                                            "orders/windows/DetailsItemSlot", "orders/windows/DetailsLastItemSlot",
                                            "orders/windows/DetailsSimpleItemSlot", "orders/windows/DropVariantSlot",
                                            "orders/windows/BuyForGemsSlotButton", "orders/windows/BuyForAdSlotButton",
                                            "story/messenger/SpokenPhraseLine", "story/messenger/ThoughtLine",
                                            "story/messenger/PictureLine", "story/messenger/OpeningPictureLine",
                                            "story/tutorial/TutorialCellHighlight", "story/tutorial/TutorialCellVisualHighlight",
                                            "ui/collections/StickerAnimator", "ui/collections/StickerSetCard",
                                            "ui/collections/StickerComingSoonCard", "ui/collections/GrantedStickerSlot",
                                            "ui/collections/StickerPackOpening",
                                            "events/season_pass/SeasonPassLevelRow", "events/season_pass/SeasonPassTaskRow",
                                            "events/season_pass/SeasonPassBonusTaskPreview",
                                            "events/season_pass/SeasonPassLastChanceRewardView", "events/season_pass/SeasonPassEndlessRow",
                                            "events/season_pass/SeasonPassLevelAura", "events/season_pass/SeasonPassSlotAura",
                                            "promotions/energy_pact/EnergyPactMissionRow", "orders/panel/OrderRewardView",
                                            "events/mini_merge/MiniMergeTokensHud", "events/mini_merge/MiniMergeRewardsRow",
                                            "merge_screen/hints/HintMessagePanel", "merge_screen/hints/HintMessageView",
                                            "events/crystal_mine/CrystalMineConveyorSlot",
                                            "events/mini_merge/traveler/MiniMergeCollectionsSection",
                                            "events/mini_merge/traveler/MiniMergeCollectionsSlot",
                                            "events/mini_merge/traveler/MiniMergeCollectionsLastSlot",
                                            "events/mini_merge/traveler/MiniMergeCollectionsFlightIcon",
                                            "events/mini_merge/traveler/MiniMergeCollectionsButton",
                                            "events/mini_merge/traveler/MiniMergeProgressOfferReward",
                                            "events/mini_merge/traveler/MiniMergeProgressOfferClaimButton",
                                            "events/mini_merge/traveler/MiniMergeProgressOfferRow",
                                            "events/mini_merge/traveler/MiniMergeTravelerBoardHud",
                                            "events/mini_merge/traveler/MiniMergePendingStackBadge",
                                            "events/mini_merge/traveler/MiniMergeTravelerItemsBarSlot",
                                            "events/mini_merge/traveler/MiniMergeTravelerItemsBarStill"};

// Order cards outside the orders panel (the event widgets beside it) are made
// with the project's components: their item slots and reward bar draw from
// the game's interface sheets and the reward cells' templates of the running install.
std::weak_ptr<const platform::render::ISpriteSource>& OrderCardSprites() {
    // The weak pointer is allocated once and never freed, so it stays valid even for code that
    // runs while the program's static objects are being destroyed. It does not keep the sprites
    // alive: once the container has released them, lock() gives null.
    static auto* const sprites = new std::weak_ptr<const platform::render::ISpriteSource>();
    // Returned by reference so that BindGameUiSprites can assign the running install's sprites and
    // the component factories can read them later.
    return *sprites;
}

// Adds the order card components to a registry that may already have them from an earlier install.
// The factories are stored once and stay, so they must not capture the sprites or templates of the
// install that added them. They look both up through static weak pointers at the moment a
// component is made.
void RegisterOrderCardComponents(platform::scene::ComponentRegistry& registry,
                                 const std::shared_ptr<platform::scene::TemplateRegistry>& templates) {
    // Set again on each call, before the tests below. After a second install the tests find the
    // names and skip the registration, yet the old factories use the new templates because they
    // read this variable. Being weak, it does not keep the templates alive.
    static auto* const current = new std::weak_ptr<platform::scene::TemplateRegistry>();
    *current = templates;
    using Settings = platform::scene::ComponentSettings;
    using Made = std::unique_ptr<platform::scene::Component>;
    // The cards live with the merge screen, shorter than the install's sheets.
    auto sprites = [] { return OrderCardSprites().lock().get(); };
    // Registered through a factory because the constructor takes a sprite source as well as the
    // settings. The source is fetched each time a view is made and is null when no install's
    // sheets are alive.
    if (!registry.Find("IngredientView"))
        registry.Register("IngredientView", [sprites](Settings& s) -> Made { return std::make_unique<Orders::IngredientView>(s, sprites()); });
    // This one is built from its settings alone, so the plain form of Register is enough.
    if (!registry.Find("OrderRewardView")) registry.Register<Orders::OrderRewardView>("OrderRewardView");
    if (!registry.Find("OrderRewardBar"))
        registry.Register("OrderRewardBar", [sprites](Settings& s) -> Made {
            // The bar gets plain pointers to the templates and the sprites and so owns neither of
            // them. Each is null if its install has gone by the time the bar is made.
            return std::make_unique<Orders::OrderRewardBar>(s, current->lock().get(), sprites());
        });
}

// Gives the project container one template registry from which views build rows, cells, tooltips
// and similar pieces by key. The templates are only declared here. What is made from them is
// injected from this container, unlike the tower scene's templates, which use the scene's.
void BindRewardCellTemplates(di::Container& c, const BootstrapInstaller& installer) {
    // The component registry is dereferenced on the next line, so the window inputs have to be
    // checked first. Without them, or without an assets folder, nothing is bound, and code that
    // resolves the registry has to cope with its absence.
    if (!HasWindowInputs(installer) || installer.assetsFolder.empty()) return;
    auto templates = std::make_shared<platform::scene::TemplateRegistry>(*installer.views.components);
    // Done before a template can be instantiated, because the order card templates name these
    // components. The new registry is passed along since the reward bar builds its cells from it.
    RegisterOrderCardComponents(*installer.views.components, templates);
    // A key is also a relative path: "rewards/RewardCell" stands for rewards/RewardCell.json below
    // this folder.
    const std::filesystem::path folder(installer.assetsFolder);
    // Read when a cell of its kind is first made: most of them belong to windows a start does not open.
    for (const char* key : kRewardTemplates) templates->Declare(key, folder / (std::string(key) + ".json"));
    // A plain pointer, because the registry is about to be bound in this same container and a
    // strong reference back would keep the two alive together. Nothing may be instantiated from
    // the registry after the container has gone.
    di::Container* container = &c;
    // This injector stays for the registry's whole life, since cells are made at unpredictable
    // times while the game runs. The tower scene, in contrast, clears its own after each build.
    templates->SetInjector([container](platform::scene::Component& component) {
        // Components that are not views pass through untouched; a view gets its services here,
        // before the code that asked for it receives the node.
        if (auto* view = platform::scene::CastComponent<ViewBehaviour>(component)) view->Construct(*container);
    });
    // The registry reads the component types by reference; they outlive it.
    std::shared_ptr<platform::scene::ComponentRegistry> components = installer.views.components;
    // The container is given a second shared pointer to the same registry, whose deleter holds the
    // real owners. It deletes nothing directly. When the last user lets go, the deleter runs and
    // releases its two captures in a chosen order, which an ordinary shared pointer could not
    // promise.
    c.BindInstance(std::shared_ptr<platform::scene::TemplateRegistry>(
        templates.get(), [templates, components](platform::scene::TemplateRegistry*) mutable {
            // The templates go first, because the registry still refers to the component types
            // while it is being destroyed. The lambda is mutable so that it can reset its own
            // captures.
            templates.reset();
            components.reset();
        }));
}

// The sheets every game template names its art from, below the assets
// folder, in lookup order.
constexpr const char* kGameUiSheets[] = {
    "ui/kit/KitSpriteAtlas.json",
    "ui/icons/CurrencySpriteAtlas.json",
    "rewards/grant/GrantRewardIconsAtlas.json",
    "ui/icons/ChoreSpriteAtlas.json",
    "progress/ProgressSpriteAtlas.json",
    "progress/NightSkyAtlas.json",
    "merge_screen/pots/PotSkinsSpriteAtlas.json",
    "tower/ui/TowerUiSpriteAtlas.json",
    "orders/OrdersViewsAtlas.json",
    "orders/info/InfoBoxSpriteAtlas.json",
    "orders/hints/HintSpriteAtlas.json",
    "orders/panel/OrdersPanelSpriteAtlas.json",
    "ui/toasts/EnergyModeSwitchToastAtlas.json",
    "shop/rate/RateSpriteAtlas.json",
    "merge_screen/flask/FlaskLootAtlas.json",
    "orders/windows/DetailsWindowsAtlas.json",
    "shop/ads/NoAdsSpriteAtlas.json",
    "promotions/PromotionsSpriteAtlas.json",
    "promotions/disco_party/DiscoPartySpriteAtlas.json",
    "shop/ShopSpriteAtlas.json",
    // Last: the tower's world art, whose spark the tower's particle effects name.
    "tower/art/tower.atlas.json",
    "story/settings/SettingsSpriteAtlas.json",
    "story/intro/IntroComicsAtlas.json",
    "story/tutorial/TutorialSpriteAtlas.json",
    "story/tutorial/TutorialMarkersAtlas.json",
    "ui/icons/RewardIconsAtlas.json",
    "events/mini_merge/MiniMergeSpriteAtlas.json",
    "events/mini_merge/NewItemFoundAtlas.json",
    "events/starlight_cup/StarlightCupSpriteAtlas.json",
    "ui/collections/StickersAtlas.json",
    "quests/login_rewards/LoginRewardsSpriteAtlas.json",
    "events/season_pass/SeasonPassSpriteAtlas.json",
    "events/hat_trick/HatTrickSpriteAtlas.json",
    "events/vitrage/VitrageSpriteAtlas.json",
    "events/vitrage/VitragePiecesAtlas.json",
    "events/vitrage/VitragePicturesAtlas.json",
    "quests/daily/DailyQuestsSpriteAtlas.json",
    "quests/familiar/FamiliarQuestSpriteAtlas.json",
    "events/crystal_mine/CrystalMineSpriteAtlas.json",
    "events/mini_merge/traveler/MiniMergeBookSpriteAtlas.json",
    "events/mini_merge/traveler/MiniMergeProgressOfferSpriteAtlas.json",
    "events/mini_merge/traveler/MiniMergeOnePlusOneSpriteAtlas.json",
    "events/mini_merge/traveler/MiniMergeTravelerStageAtlas.json",
    "promotions/black_friday/BlackFridaySpriteAtlas.json",
    "promotions/quest_offer/QuestOfferSpriteAtlas.json",
    "promotions/black_friday/market/BlackFridayShopSpriteAtlas.json",
};

// The game's interface sheets in front of whatever the app's UI already
// resolves sprite names against.
class GameUiSprites final : public platform::render::ISpriteSource {
public:
    // The previous source is kept as a plain pointer and may be null. It is used as the last place
    // to search and is put back when this object is released, so it has to outlive this object or
    // be replaced together with it.
    explicit GameUiSprites(const platform::render::ISpriteSource* previous) : _previous(previous) {}
    // Looks in the sheets, then among the item pictures, then in the previous source, and returns
    // null if none has the name. The result belongs to whichever of them answered, so callers must
    // not free it or keep it beyond that owner's life.
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        // With a frame called "close" in both the kit sheet and the shop sheet, the kit's frame is
        // returned, because the kit comes first in kGameUiSheets. Adding a sheet in the middle of
        // that list can therefore change what an existing name shows.
        for (const auto& sheet : sheets)
            if (const auto* sprite = sheet->FindSprite(name)) return sprite;
        // Comes after the sheets, so a frame in a sheet with the same full name hides the single
        // drawing and its file is not read.
        if (const auto* sprite = FindItemPicture(name)) return sprite;
        return _previous ? _previous->FindSprite(name) : nullptr;
    }

    // Item pictures ("items/<id>", as the field configuration names them) are
    // single drawings, drawn once at the screen's scale the first time a
    // window shows that item.
    void UseItemPictures(std::filesystem::path assetsFolder, std::shared_ptr<platform::render::TextureCache> textures,
                         float scale) {
        // Until this has been called there is no texture cache and the picture lookup returns null
        // without remembering the miss, so a name asked for too early can still be found later.
        // Pictures already made keep their old size: calling this again with another scale affects
        // only names not yet looked up.
        _assetsFolder = std::move(assetsFolder);
        _textures = std::move(textures);
        _scale = scale;
    }
    // Read by the deleter in BindGameUiSprites, which hands the interface back to this source.
    const platform::render::ISpriteSource* previous() const { return _previous; }

    // Searched in order; the first sheet with the name wins.
    std::vector<std::unique_ptr<platform::render::SpriteAtlas>> sheets;

private:
    // Side of an item picture in layout units, before the screen's scale is applied.
    static constexpr float kItemPictureUnits = 128;
    // Picture name prefixes and the folders their drawings are read from: the
    // merge field's items, and the mini-merge boards' items (shown on order cards).
    static constexpr std::pair<std::string_view, std::string_view> kPictureFolders[] = {{"items/", "items"},
                                                                                       {"MiniMerge/art/", "events/mini_merge/art"}};

    // Finds or makes the sprite for a single drawing. For "items/apple", the prefix "items/"
    // selects the folder "items", the rest gives "apple", and the file is items/apple.svg below
    // the assets folder. The outcome is stored under the full name, so a repeated request costs
    // one map lookup whether or not a picture was found.
    const platform::render::Sprite* FindItemPicture(std::string_view name) const {
        if (!_textures) return nullptr;
        // Takes the first entry whose prefix starts the name. For a name shorter than the prefix,
        // substr returns the whole name, which then compares unequal, so no length test is needed.
        // The prefixes and the folders are separate columns because they can differ:
        // "MiniMerge/art/" is read from "events/mini_merge/art".
        const auto folder = std::find_if(std::begin(kPictureFolders), std::end(kPictureFolders),
                                         [name](const auto& entry) { return name.substr(0, entry.first.size()) == entry.first; });
        // Names outside these folders are not stored, so ordinary misses on their way to the
        // previous source do not fill the map.
        if (folder == std::end(kPictureFolders)) return nullptr;
        const std::string key(name);
        // An entry without a value records an earlier failure and answers null at once, without
        // touching the disk. A file added while the game runs is therefore not noticed for a name
        // that has already been asked for.
        if (auto it = _items.find(key); it != _items.end()) return it->second ? &*it->second : nullptr;
        // Only a plain picture name below its folder is read.
        const std::string id = key.substr(folder->first.size());
        // Slashes, backslashes and dots are refused. "items/apple" passes, while "items/red/apple"
        // and "items/../apple" leave "red/apple" and "../apple" and are rejected. An empty rest,
        // as in "items/", is rejected too.
        const bool plain = !id.empty() && id.find_first_of("/\\.") == std::string::npos;
        const std::filesystem::path file = _assetsFolder / std::string(folder->second) / (id + ".svg");
        std::optional<platform::render::Sprite> sprite;
        // The name test comes first, so the disk is not asked about a refused name. In either
        // failing case the sprite stays empty and is stored as a miss below.
        if (plain && std::filesystem::is_regular_file(file)) {
            // Rounded to whole pixels: at a scale of 1.5 the picture is 192 pixels wide, and at
            // 1.3333 the product 170.67 becomes 171. The lower limit of 1 keeps a very small or
            // zero scale from asking for an empty image.
            const int pixels = std::max(1, static_cast<int>(std::lround(kItemPictureUnits * _scale)));
            // Drawn when a frame first shows it: the merge screen makes an item's view (and asks
            // for its picture) whether or not a frame ever draws it, and the pictures stay here.
            // The drawings are square, so the size asked for is the size drawn.
            if (auto texture = _textures->LoadSvgDeferred(file, pixels, pixels)) {
                // The second argument grows with the scale just as the pixel size does, so their
                // ratio hardly depends on the screen: 128 to 100 at scale 1, and 192 to 150 at
                // scale 1.5.
                sprite = platform::render::Sprite::FromTexture(texture, 100 * _scale);
                // The sprite carries the full name it was asked for, prefix included, and not just
                // the file's name.
                sprite->name = key;
                sprite->pixelScale = _scale;
            }
        }
        // Stores a success and a failure alike. The reference and the returned pointer stay valid
        // while more pictures are added, because a std::map does not move its elements on
        // insertion. With a vector, a later lookup could invalidate sprites that views already
        // hold.
        const std::optional<platform::render::Sprite>& kept = _items.emplace(key, std::move(sprite)).first->second;
        return kept ? &*kept : nullptr;
    }

    // Not owned; it was the interface's source before this object took its place.
    const platform::render::ISpriteSource* _previous;
    std::filesystem::path _assetsFolder;
    // Null until UseItemPictures is called, which is what switches the single drawings off.
    std::shared_ptr<platform::render::TextureCache> _textures;
    float _scale = 1;
    // Mutable because FindSprite is const but fills this on first use. Entries are not removed
    // while the object lives, since views may still point at them. Nothing here locks the map, so
    // lookups have to come from one thread at a time.
    mutable std::map<std::string, std::optional<platform::render::Sprite>> _items;
};

// Every game template names its art by these atlases' frames, drawn for the
// screen's width as the templates are laid out for 1080 units. The sprites
// stay for the container's life; the app's own source comes back after it.
void BindGameUiSprites(di::Container& c, const BootstrapInstaller& installer) {
    // A run without an interface has nothing to draw sprites for, so no sheets are loaded or
    // bound, and the weak pointer for order cards is left as it was.
    platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    if (!ui || installer.assetsFolder.empty()) return;
    // An install that brings no texture cache uses the process-wide one. The sheets and the item
    // pictures then share the chosen cache.
    auto textures = installer.views.textures ? installer.views.textures : platform::render::TextureCache::Process();
    // The current source has to be read before SetSprites below replaces it. Read afterwards, it
    // would be this object itself, and a name that is not found would be searched for without end.
    auto sprites = std::make_shared<GameUiSprites>(ui->sprites());
    // Screen pixels per layout unit, taken from the width alone: 1080 pixels give 1, 1440 give
    // about 1.33 and 720 give about 0.67. It is measured once here, and both the sheets and the
    // item pictures use it, so they match in sharpness.
    const float scale = ui->screenSize().x / 1080.0f;
    for (const char* sheet : kGameUiSheets) {
        // A fresh atlas for each sheet, held by pointer, so the atlas itself stays where it is
        // when the vector grows.
        auto atlas = std::make_unique<platform::render::SpriteAtlas>();
        // A sheet that fails is logged by its path and the loop continues, so one bad file does
        // not take the rest of the interface's art with it.
        if (!atlas->LoadDeferred(std::filesystem::path(installer.assetsFolder) / sheet, *textures, scale))
            platform::Log::Error("[BootstrapInstaller] the interface sheet {} did not load", sheet);
        sprites->sheets.push_back(std::move(atlas));
    }
    // Set before the interface can use the new source, so the first frame already finds item
    // pictures.
    sprites->UseItemPictures(installer.assetsFolder, textures, scale);
    // The interface stores a plain pointer and does not own the sprites. The deleter below is what
    // takes this pointer back before they are destroyed.
    ui->SetSprites(sprites.get());
    // Assigned on each install, so order card factories registered by an earlier one find these
    // sheets.
    OrderCardSprites() = sprites;
    // After this function returns, the deleter's captured copy is the strong reference that keeps
    // the sprites alive. The container's own pointer only decides when the deleter runs. The
    // interface is captured as a plain pointer because it is not owned here and may be gone by
    // then.
    c.BindInstance(std::shared_ptr<GameUiSprites>(sprites.get(), [sprites, textures, ui](GameUiSprites*) mutable {
        // The current interface is compared first, so a destroyed one is never dereferenced. The
        // second test leaves the source alone if someone has replaced it since; restoring it
        // regardless would throw away the newer one.
        if (platform::ui::UiSystem::Current() == ui && ui->sprites() == sprites.get()) ui->SetSprites(sprites->previous());
        // The atlases were loaded through the texture cache, so they are released before this
        // reference to it. The interface no longer points at the sprites by now, which makes it
        // possible to destroy them.
        sprites.reset();
        textures.reset();
    }));
}

} // namespace

// Runs the view side of an install for one container. The order matters in places: the sprite
// sheets come before the services and templates whose views draw from them, and the scene contents
// come last. Steps that lack their inputs skip themselves, so an install without an interface can
// still call this.
void BindViewServices(di::Container& c, const BootstrapInstaller& installer) {
    // The view registry is an optional input. Without it no window gets an address, but the
    // remaining steps still run.
    if (installer.views.registry) RegisterGameViews(*installer.views.registry);
    Tower::RegisterTowerArt(installer);
    // Placed ahead of the text styles, badges and alerts so that the game's sheets already answer
    // when those are set up. It also sets the sprites that the order card factories look up,
    // though these read them only when a card is made.
    BindGameUiSprites(c, installer);
    UI::BindGameTextStyles(c, installer);
    UI::BindBadgeService(c, installer);
    UI::BindAlertService(c, installer);
    // Adds the order card components to the install's component registry as well as binding the
    // templates, so it comes before the scene contents, which use the same component registry.
    BindRewardCellTemplates(c, installer);
    Collections::BindStickerRenderingConfig(c, installer);
    BindRewardPresentation(c, installer);
    // The scene loader's step bound the registry just before.
    // Optional here: scenes (no scene manager).
    if (auto scenes = c.TryResolve<Scenes::SceneRegistry>()) InstallMainSceneContent(*scenes, installer);
    // After the tower art, whose components the tower's templates name.
    if (auto scenes = c.TryResolve<Scenes::SceneRegistry>()) InstallTowerSceneContent(*scenes, installer);
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
