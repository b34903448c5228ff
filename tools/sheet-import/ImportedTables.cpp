#include "ImportedTables.h"

#include "data/static_data/StaticDataDescriptors.h"

namespace Orchardy::Scripts::Editor {

std::vector<Data::GoogleFileDescriptor> ImportedTables() {
    using D = Data::StaticDataDescriptors;
    // The mini-merge registry has no tab of its own, so it is not listed.
    return {D::localization, D::mergeFieldConfig, D::itemIcons, D::generatorConfigs, D::boosterConfigs,
            D::itemDescriptors, D::itemConfigs, D::flaskConfig, D::flaskLootWhitelist, D::giftWhitelist,
            D::fakeNicknames, D::staticOrdersV2, D::ruvaraOrders, D::ruvaraChoiceOrders, D::levelConfig,
            D::progressCollectionsConfig, D::categoryConfigs, D::stickerCollectionStickers,
            D::stickerCollectionSets, D::stickerCollectionPacks, D::stickerCollectionPackChances, D::weeklyGoals,
            D::loginRewards};
}

} // namespace Orchardy::Scripts::Editor
