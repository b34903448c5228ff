# The familiar quest: four built-in stages started by the story.
fw_library(NAME quests_familiar
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FamiliarQuestSaveData.cpp ${CMAKE_CURRENT_LIST_DIR}/FamiliarQuestService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FamiliarQuestProductionContributor.cpp
  DEPS core data ui core_reporting flow rewards rewards_records merge_field analytics platform_rx platform_di platform_task
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)

# The quest's window, its stage views and the two badges (tower and orders).
fw_library(NAME quests_familiar_views
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/views/FamiliarQuestViewParts.cpp ${CMAKE_CURRENT_LIST_DIR}/views/FamiliarQuestStageView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/FamiliarQuestWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/views/FamiliarQuestBadge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/FamiliarQuestOrderBadge.cpp
  DEPS quests_familiar ui core_reporting rewards merge_field platform_ui platform_scene platform_tween platform_skeleton
    platform_render platform_task platform_rx platform_di
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
