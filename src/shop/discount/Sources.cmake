# The shop discount promotion: a calendar feature that sells offers through cheaper store products.
fw_library(NAME shop_discount
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShopDiscountService.cpp
  DEPS core data flow_calendar shop_purchases platform_rx
  PRIVATE_DEPS core_reporting nlohmann_json::nlohmann_json fmt::fmt)
