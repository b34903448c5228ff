# The static-data service, its providers and the sheet-derived records.
target_sources(data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FolderFileReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourcesFileProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PersistantFileProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealtimeFileProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticOrderV2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticOrdersV2Repository.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemConfigData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemConfigsDataRepository.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CategoryConfigData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CategoryConfigsDataRepository.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakeNicknamesRepository.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentFileProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticDataService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerSetPagesOnDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticDataServiceExtensions.cpp)
target_link_libraries(data PUBLIC merge_field_tables merge_screen_tools_tables events_mini_merge_tables events_ruvara_tables
  events_starlight_cup_tables story progress_tables tower_tables ui_tooltips_tables quests_tables collections_tables
  platform_remote_config PRIVATE core_reporting nlohmann_json::nlohmann_json)
