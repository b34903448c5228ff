# The payer segment, computed once per start from the purchase history.
fw_library(NAME shop_segment
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SegmentationService.cpp
  DEPS core shop_purchases platform_di
  PRIVATE_DEPS core_reporting nlohmann_json::nlohmann_json fmt::fmt)
