# The tower's saved state and the service that keeps it and relays the
# story's tower requests. Above data: it merges the configuration when static
# data reports Loaded.
fw_library(NAME tower
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerStateData.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerService.cpp
  DEPS tower_tables data core platform_rx platform_di platform_core nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
