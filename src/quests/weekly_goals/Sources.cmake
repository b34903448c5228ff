# Weekly goals: the service, its saved week and the task controllers.
fw_library(NAME quests_weekly_goals
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsState.cpp ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsTaskControllerBase.cpp ${CMAKE_CURRENT_LIST_DIR}/LoginDaysTaskController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CurrencyTaskControllers.cpp ${CMAKE_CURRENT_LIST_DIR}/TriggerPyroTaskController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MakePurchasesTaskController.cpp ${CMAKE_CURRENT_LIST_DIR}/StickerTaskControllers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MakeMergesTaskController.cpp ${CMAKE_CURRENT_LIST_DIR}/CompleteOrdersTaskController.cpp
  DEPS core analytics ui quests_tables rewards platform_rx platform_di nlohmann_json::nlohmann_json
  PRIVATE_DEPS data progress rewards_currency merge_screen_flask shop_purchases collections merge_field orders
    core_reporting fmt::fmt)
include(${CMAKE_CURRENT_LIST_DIR}/views/Sources.cmake)
