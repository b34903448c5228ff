# The tower's rooms: clusters, character spots, the locked wall and the bounds the camera frames.
fw_library(NAME tower_rooms
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerRoomView.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerComponents.cpp
  DEPS tower_clusters tower_walls tower_characters tower ui platform_input platform_view platform_particles platform_scene
    platform_task platform_core
  PRIVATE_DEPS fmt::fmt nlohmann_json::nlohmann_json)
