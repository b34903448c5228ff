# Daily quests: a seven-day cycle of gem and energy spending tasks.
fw_library(NAME quests_daily
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DailyQuestsData.cpp ${CMAKE_CURRENT_LIST_DIR}/DailyQuestsConfigs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DailyQuestsTaskControllers.cpp ${CMAKE_CURRENT_LIST_DIR}/DailyQuestsService.cpp
  DEPS core data ui progress rewards rewards_records rewards_currency platform_rx platform_di platform_task
  PRIVATE_DEPS nlohmann_json::nlohmann_json)
