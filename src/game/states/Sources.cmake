# The game states sit above the boot, the scenes, the presentation queue,
# the story, the rewards and the mandatory-update check they drive.
fw_library(NAME game_states
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameStateService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BootstrapGameState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameplayGameState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadingWindowAdapter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NewerSaveNotice.cpp
  DEPS core core_scenes ui core_reporting data cloud analytics flow story_engine rewards platform_core platform_task
    platform_di platform_rx platform_scene
  PRIVATE_DEPS fmt::fmt)
