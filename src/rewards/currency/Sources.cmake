# The wallet: coin, gem and energy storages and the service that owns and
# saves them. Reward controllers and the field's spends sit above it.
fw_library(NAME rewards_currency
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CurrencyStorage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportedCurrencyStorage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoinStorage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GemsStorage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EnergyStorage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CurrencyService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CurrencyServiceSaveData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CurrencyAnalyticMessage.cpp
  DEPS core platform_core platform_rx platform_di nlohmann_json::nlohmann_json
  PRIVATE_DEPS core_scenes analytics core_reporting fmt::fmt)
