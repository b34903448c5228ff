# The advert service and the purchase attribution.
fw_library(NAME shop_ads
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AdMediationService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AttributionPurchaseTracker.cpp
  DEPS analytics core data ui_reporting platform_ads platform_attribution platform_analytics_sdk platform_store
       platform_task platform_rx platform_di platform_core
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
