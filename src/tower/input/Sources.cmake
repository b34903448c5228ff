# The tower's pointer interaction (pans, pinches, holds on clusters, taps on
# walls) over the merge screen's input source, and the tap effect.
fw_library(NAME tower_input
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerInteraction.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerOnTapVfx.cpp
  DEPS merge_screen_input tower_rooms tower_clusters tower_walls ui core platform_input platform_particles platform_view
    platform_scene platform_rx platform_core)
