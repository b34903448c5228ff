# The player's settings: the service, its window and the top panel's button.
fw_library(NAME story_settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainMenuService.cpp ${CMAKE_CURRENT_LIST_DIR}/MainMenuWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainMenuFloatSettingView.cpp ${CMAKE_CURRENT_LIST_DIR}/MainMenuToggleView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsButtonView.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsComponents.cpp
  DEPS core ui cloud analytics platform_rx platform_di platform_ui platform_tween platform_device
  PRIVATE_DEPS core_reporting nlohmann_json::nlohmann_json fmt::fmt)
