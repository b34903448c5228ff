# The rate prompt after level-ups: its service, the rate window and the contact window.
fw_library(NAME shop_rate
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RateUsService.cpp ${CMAKE_CURRENT_LIST_DIR}/RateUsWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactUsWindow.cpp
  DEPS core data ui flow progress cloud platform_rx platform_di platform_ui platform_device
  PRIVATE_DEPS analytics core_reporting nlohmann_json::nlohmann_json fmt::fmt)
