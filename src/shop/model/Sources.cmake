# The shop's model: the shop service, its remote balances, the flash sales, the magic bundles and the gem packs.
fw_library(NAME shop_model
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ShopBalanceData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DailySupplyBalance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopSectionsBalance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MagicBundlesBalance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutOfGemsBalance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlashSalesHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopSaveData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShopService.cpp
  DEPS shop shop_purchases shop_ads ui rewards rewards_records merge_field core data core_reporting nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
