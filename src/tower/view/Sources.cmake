# The tower scene's main view: set-up, style, cleanup, unlock and story
# flows, and the intro. Above every other tower library it wires together.
fw_library(NAME tower_view
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerView.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerViewComponents.cpp
  DEPS tower_ui tower_characters_view tower_camera tower_input tower_rooms tower_clusters tower story ui core_reporting core
    platform_particles platform_tween platform_ui platform_scene platform_task platform_rx platform_di platform_core
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
# The cluster views reach the tower view's effects and style store through its
# pointer, so whatever links the clusters links the view as well.
target_link_libraries(tower_clusters PRIVATE tower_view)
