# The analytics service with its two senders and the A/B slots. It sits
# above data (remote configuration, the telemetry bootstrap) while the
# message records stay in the low `analytics` library that ui links.
fw_library(NAME analytics_service
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticEventParams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticValueText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AbGroupSlots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameAnalyticSender.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TelemetryAnalyticSender.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticServiceSaveData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameAnalyticsAppId.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticUtils.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticService.cpp
  DEPS analytics core data core_reporting rewards_currency platform_core platform_rx platform_task
    platform_di platform_analytics_sdk nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
