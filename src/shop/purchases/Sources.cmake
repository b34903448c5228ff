# Real-money purchases: the purchase service, its delivery routing, bundles and price texts.
fw_library(NAME shop_purchases
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PriceFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RewardJson.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RealMoneyBundle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PurchaseDeliveryRouting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PurchaseTexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PurchaseServiceSaveData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PurchaseService.cpp
  DEPS analytics core data ui rewards platform_store platform_task platform_rx platform_di platform_core
       nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
