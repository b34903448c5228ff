# The reporters turn published analytic message records into events.
fw_library(NAME analytics_reporters
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GlobalAnalyticSaveData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalAnalyticReporter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpecialEventAnalyticReporter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerCollectionAnalyticReporter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PurchaseAnalyticReporter.cpp
  DEPS analytics analytics_service rewards_currency core platform_core platform_rx platform_task platform_di nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
