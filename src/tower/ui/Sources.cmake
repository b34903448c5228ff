# The tower screen's own interface: the style choice panel, the navigate-back
# marker and the display's buttons; it registers them with the characters view.
fw_library(NAME tower_ui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChooseTowerStyleView.cpp ${CMAKE_CURRENT_LIST_DIR}/NavigateBackMarker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergeScreenButton.cpp ${CMAKE_CURRENT_LIST_DIR}/DayProgressButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TowerUiComponents.cpp
  DEPS tower_characters_view tower_clusters progress rewards_currency core ui core_reporting platform_ui platform_tween
    platform_rx platform_scene platform_task platform_core
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
