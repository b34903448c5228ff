# The story's tower steps: the intro, a room's unlock, a cluster's style, a
# cleanup and a camera move. They ask the tower service or find the tower's
# scene objects, so they sit above the story engine and the tower.
fw_library(NAME tower_steps
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerIntroStepController.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerRoomUnlockStepController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TowerStylingStepController.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerCleanupStepController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TowerCameraFocusStepController.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerStepControllers.cpp
  DEPS story_engine story tower tower_camera core_reporting platform_scene platform_task platform_di platform_core
  PRIVATE_DEPS fmt::fmt)
