/*
 * Names the balance tables and configuration assets in one place. StaticDataService hands a
 * descriptor's fileName to the repository that loads the table, and an address string to the load
 * that awaits the asset. The descriptors are static objects, so the pointers to fileName that the
 * service puts in its load lists stay valid throughout the load.
 */
#pragma once
#include "data/static_data/GoogleFileDescriptor.h"

namespace Orchardy::Scripts::Data {

// Every balance table with its tab id, and every configuration asset's content address.
struct StaticDataDescriptors {
    // Loaded before the other tables, and a failure here ends the load at once.
    static inline const GoogleFileDescriptor localization{"localization", "0", ""};
    static inline const GoogleFileDescriptor mergeFieldConfig{"mergeFieldConfig", "2033502383", ""};
    // Imported for the tools; the game never reads it.
    static inline const GoogleFileDescriptor itemIcons{"itemIcons", "1367550126", ""};
    // Not read by the boot sequence, which loads generatorConfigsNoLucky in its place; this table
    // is read when the remote configuration has loaded and lucky items are on.
    static inline const GoogleFileDescriptor generatorConfigs{"generatorConfigs", "1610663171", ""};
    static inline const GoogleFileDescriptor boosterConfigs{"boosterConfigs", "1226319017", ""};
    static inline const GoogleFileDescriptor itemDescriptors{"itemDescriptors", "2075423983", ""};
    static inline const GoogleFileDescriptor itemConfigs{"itemConfigs", "1622312684", ""};
    static inline const GoogleFileDescriptor flaskConfig{"flaskConfig", "1244081364", ""};
    static inline const GoogleFileDescriptor flaskLootWhitelist{"flaskLootWhitelist", "1183144325", ""};
    // Loaded through the same repository class as flaskLootWhitelist, so both files must keep a
    // row layout that class can read.
    static inline const GoogleFileDescriptor giftWhitelist{"giftWhitelist", "1892180545", ""};
    static inline const GoogleFileDescriptor fakeNicknames{"fakeNicknames", "1645512129", ""};
    static inline const GoogleFileDescriptor staticOrdersV2{"staticOrdersV2", "811328886", ""};
    static inline const GoogleFileDescriptor ruvaraOrders{"ruvaraOrders", "193167975", ""};
    static inline const GoogleFileDescriptor ruvaraChoiceOrders{"ruvaraChoiceOrders", "1404957896", ""};
    static inline const GoogleFileDescriptor levelConfig{"levelConfig", "1092306908", ""};
    static inline const GoogleFileDescriptor progressCollectionsConfig{"progressCollectionsConfig", "657228862", ""};
    static inline const GoogleFileDescriptor categoryConfigs{"categoryConfigs", "11569221", ""};
    // The four stickerCollection tables are loaded together as the last tables and joined into one
    // configuration; if one fails, no collection is built.
    static inline const GoogleFileDescriptor stickerCollectionStickers{"stickerCollectionStickers", "750329818", ""};
    static inline const GoogleFileDescriptor stickerCollectionSets{"stickerCollectionSets", "561132579", ""};
    static inline const GoogleFileDescriptor stickerCollectionPacks{"stickerCollectionPacks", "267153966", ""};
    static inline const GoogleFileDescriptor stickerCollectionPackChances{"stickerCollectionPackChances", "137034939", ""};
    static inline const GoogleFileDescriptor weeklyGoals{"weeklyGoals", "1414768870", ""};
    static inline const GoogleFileDescriptor loginRewards{"loginRewards", "2066545862", ""};
    // The mini-merge registry; not fetched by tab.
    static inline const GoogleFileDescriptor miniMergeEvent{"miniMergeEvent", "", ""};

    // Addresses are plain C strings, converted to std::string when LoadAsset takes them.
    static constexpr const char* _STORY_CONFIG_ADDRESS = "StoryConfig";
    static constexpr const char* _STORY_MESSENGER_CONFIG_ADDRESS = "StoryMessengerConfig";
    static constexpr const char* _PLAYER_PROGRESS_CONFIG_ADDRESS = "PlayerProgressConfig";
    static constexpr const char* _CHARACTERS_LIST_CONFIG_ADDRESS = "CharactersListConfig";
    static constexpr const char* _TOWER_CONFIG_ADDRESS = "TowerConfig";
    static constexpr const char* _TOOLTIP_CONFIG_ADDRESS = "TooltipListConfig";
    static constexpr const char* _PLAYER_PROFILE_CONFIG_ADDRESS = "PlayerProfileConfig";
    static constexpr const char* _STARLIGHT_CUP_CONFIG_ADDRESS = "StarlightCupConfig";
    // Awaited after the other assets, within the sticker collection step.
    static constexpr const char* _STICKER_COLLECTION_ASSET_CONFIG_ADDRESS = "StickerCollectionAssetsConfig";
};

} // namespace Orchardy::Scripts::Data
