# The advert service and the purchase attribution.
fw_library(NAME shop_ads
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AdMediationService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AttributionPurchaseTracker.cpp
  DEPS analytics core data core_reporting platform_ads platform_attribution platform_analytics_sdk platform_store
       platform_task platform_rx platform_di platform_core
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)

# Interstitial adverts and the No-Ads offer that ends them, with its window and badge.
fw_library(NAME shop_interstitials
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NoAdsOfferBalance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InterstitialService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NoAdsOfferViews.cpp
  DEPS shop shop_ads shop_purchases analytics analytics_service core data ui core_reporting rewards rewards_records
       rewards_currency rewards_presentation flow orders progress platform_task platform_rx platform_di platform_core
       nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
