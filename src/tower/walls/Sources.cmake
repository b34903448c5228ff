# Locked rooms' walls: taps ripple them; the unlock cracks and dissolves them.
fw_library(NAME tower_walls
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerWallCrackView.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerWallAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TowerRoomLockedView.cpp
  DEPS ui core core_audio platform_view platform_render platform_particles platform_tween platform_scene platform_task
    platform_rx platform_core)
