# The familiar quest: four built-in stages started by the story.
fw_library(NAME quests_familiar
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FamiliarQuestSaveData.cpp ${CMAKE_CURRENT_LIST_DIR}/FamiliarQuestService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FamiliarQuestProductionContributor.cpp
  DEPS core data ui ui_reporting flow rewards rewards_records merge_field analytics platform_rx platform_di platform_task
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
