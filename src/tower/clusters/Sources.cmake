# Cluster styles, their scene-persistent store, the renovation effects and the
# cluster views that load styles from content.
fw_library(NAME tower_clusters
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ClusterStyleView.cpp ${CMAKE_CURRENT_LIST_DIR}/TowerViewDdol.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TowerClusterFxAnimator.cpp ${CMAKE_CURRENT_LIST_DIR}/RoomClusterView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChooseTowerStyleProgressBar.cpp
  DEPS tower tower_tables ui core core_audio data platform_ui platform_view platform_render platform_particles platform_tween platform_scene
    platform_core
  PRIVATE_DEPS fmt::fmt)
