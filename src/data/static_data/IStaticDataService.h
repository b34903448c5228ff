#pragma once
#include "core/loading/ILoading.h"

#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Core {
class ILocalizationRepository;
class TooltipConfigRepository;
}

namespace Orchardy::Scripts::MergeField {
class MergeFieldConfigRepository;
class GeneratorConfigsRepository;
class BoosterConfigsRepository;
class ItemDescriptorsRepository;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::MergeScreen::Tools {
class FlaskConfigRepository;
class FlaskLootWhitelistRepository;
} // namespace Orchardy::Scripts::MergeScreen::Tools

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {
class MiniMergeEventRepository;
class MiniMergeSharedRepository;
} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::Ruvara {
class RuvaraOrdersRepository;
class RuvaraChoiceOrdersRepository;
} // namespace Orchardy::Scripts::SpecialEvents::Ruvara

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {
class StarlightCupConfigRepository;
}

namespace Orchardy::Scripts::Story {
class StoryConfigRepository;
namespace Messenger {
class StoryMessengerConfigRepository;
}
} // namespace Orchardy::Scripts::Story

namespace Orchardy::Scripts::Progress {
class LevelConfigRepository;
class ProgressCollectionsRepository;
class PlayerProgressConfigRepository;
class CharactersConfigRepository;
class PlayerProfileConfigRepository;
} // namespace Orchardy::Scripts::Progress

namespace Orchardy::Scripts::Tower {
class TowerConfigRepository;
}

namespace Orchardy::Scripts::Quests {
class WeeklyGoalsRepository;
class LoginRewardsRepository;
} // namespace Orchardy::Scripts::Quests

namespace Orchardy::Scripts::Collections {
class StickerCollectionConfigRepository;
}

namespace Orchardy::Scripts::Data {

class ItemConfigsDataRepository;
class FakeNicknamesRepository;
class StaticOrdersV2Repository;
class CategoryConfigsDataRepository;

// Every balance table and configuration asset as one repository, readable
// once loadingState is Loaded. The generator repository may be replaced once
// remote configuration has loaded, so take it from here each time instead of
// keeping it.
//
// Repositories added after the first tables have a body that throws, so a
// test double provides only the repositories its test reads; the service
// itself overrides every one.
class IStaticDataService : public Core::ILoading {
public:
    virtual const Core::ILocalizationRepository& localization() const { Missing("localization"); }
    virtual const MergeField::MergeFieldConfigRepository& mergeFieldConfig() const = 0;
    virtual const MergeField::GeneratorConfigsRepository& generatorConfigs() const = 0;
    virtual const MergeField::BoosterConfigsRepository& boosterConfigs() const = 0;
    virtual const MergeField::ItemDescriptorsRepository& itemDescriptors() const = 0;
    virtual const ItemConfigsDataRepository& itemConfigsData() const = 0;
    virtual const MergeScreen::Tools::FlaskConfigRepository& flaskConfig() const { Missing("flaskConfig"); }
    virtual const MergeScreen::Tools::FlaskLootWhitelistRepository& flaskLootWhitelist() const { Missing("flaskLootWhitelist"); }
    // Loaded and kept; nothing reads it yet.
    virtual const MergeScreen::Tools::FlaskLootWhitelistRepository& giftWhitelist() const { Missing("giftWhitelist"); }
    virtual const FakeNicknamesRepository& fakeNicknamesConfig() const = 0;
    virtual const SpecialEvents::MiniMerge::MiniMergeEventRepository& miniMergeEventConfig() const { Missing("miniMergeEventConfig"); }
    virtual const SpecialEvents::MiniMerge::MiniMergeSharedRepository& miniMergeShared() const { Missing("miniMergeShared"); }
    virtual const StaticOrdersV2Repository& staticOrdersV2() const = 0;
    virtual const SpecialEvents::Ruvara::RuvaraOrdersRepository& ruvaraOrders() const { Missing("ruvaraOrders"); }
    virtual const SpecialEvents::Ruvara::RuvaraChoiceOrdersRepository& ruvaraChoiceOrders() const { Missing("ruvaraChoiceOrders"); }
    virtual const Progress::LevelConfigRepository& levelConfig() const { Missing("levelConfig"); }
    virtual const Progress::ProgressCollectionsRepository& progressCollectionsConfig() const { Missing("progressCollectionsConfig"); }
    virtual const CategoryConfigsDataRepository& categoryConfigsData() const = 0;
    virtual const Quests::WeeklyGoalsRepository& weeklyGoals() const { Missing("weeklyGoals"); }
    virtual const Quests::LoginRewardsRepository& loginRewards() const { Missing("loginRewards"); }
    // The configuration assets exist once the service has initialised.
    virtual const Story::StoryConfigRepository& storyConfig() const { Missing("storyConfig"); }
    virtual const Story::Messenger::StoryMessengerConfigRepository& storyMessengerConfigs() const { Missing("storyMessengerConfigs"); }
    virtual const Progress::PlayerProgressConfigRepository& playerProgressConfigs() const { Missing("playerProgressConfigs"); }
    virtual const Progress::CharactersConfigRepository& charactersConfig() const { Missing("charactersConfig"); }
    virtual const Tower::TowerConfigRepository& towerConfig() const { Missing("towerConfig"); }
    virtual const Core::TooltipConfigRepository& tooltipConfig() const { Missing("tooltipConfig"); }
    virtual const Progress::PlayerProfileConfigRepository& playerProfile() const { Missing("playerProfile"); }
    virtual const SpecialEvents::StarlightCup::Data::StarlightCupConfigRepository& starlightCupConfig() const { Missing("starlightCupConfig"); }
    // Joined from the sticker tables and their asset at the end of the load;
    // raises std::logic_error before that.
    virtual const Collections::StickerCollectionConfigRepository& stickerCollectionConfig() const { Missing("stickerCollectionConfig"); }

protected:
    [[noreturn]] static void Missing(const char* repository) {
        throw std::logic_error(std::string("this static data has no '") + repository + "' repository");
    }
};

} // namespace Orchardy::Scripts::Data
