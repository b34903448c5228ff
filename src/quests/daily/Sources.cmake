# Daily quests: a seven-day cycle of gem and energy spending tasks.
fw_library(NAME quests_daily
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DailyQuestsData.cpp ${CMAKE_CURRENT_LIST_DIR}/DailyQuestsConfigs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DailyQuestsTaskControllers.cpp ${CMAKE_CURRENT_LIST_DIR}/DailyQuestsService.cpp
  DEPS core data ui progress rewards rewards_records rewards_currency platform_rx platform_di platform_task
  PRIVATE_DEPS nlohmann_json::nlohmann_json)

# The window with its day tiles, task rows and how-to, and the tower's button.
fw_library(NAME quests_daily_views
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/views/DailyQuestTaskView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/DailyQuestsDayView.cpp ${CMAKE_CURRENT_LIST_DIR}/views/DailyQuestsInfoPopup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/DailyQuestsButton.cpp ${CMAKE_CURRENT_LIST_DIR}/views/DailyQuestsWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/DailyQuestsEnergyFlight.cpp
  DEPS quests_daily analytics ui core_reporting rewards_presentation core_scenes rewards rewards_currency platform_ui platform_scene platform_tween
    platform_skeleton platform_task platform_rx platform_di rewards_grant merge_field
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
