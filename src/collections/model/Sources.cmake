# The collection's model (records, states, red dots, pack draws) and its service.
set(_collections_dir ${CMAKE_CURRENT_SOURCE_DIR})
fw_library(NAME collections
  SOURCES
    ${_collections_dir}/model/StickerCollectionSaveData.cpp ${_collections_dir}/model/StarsShopConfig.cpp
    ${_collections_dir}/model/StickerCollectionStateHelper.cpp ${_collections_dir}/model/StickerRedDotsHelper.cpp
    ${_collections_dir}/model/StickerPackGenerator.cpp ${_collections_dir}/service/StickerCollectionService.cpp
  DEPS collections_tables rewards_records core data ui core_reporting flow rewards analytics platform_core platform_rx platform_task
       platform_di nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
