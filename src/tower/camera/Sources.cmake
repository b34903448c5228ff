# The tower camera: pans and zooms on the tower interaction, borders, fits;
# and the template components of the tower's input and camera.
fw_library(NAME tower_camera
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerCameraController.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerInputComponents.cpp
  DEPS tower_input ui core_reporting core platform_tween platform_task platform_particles platform_view platform_scene
    platform_core)
