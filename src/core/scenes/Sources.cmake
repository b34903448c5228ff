# Scenes sit above core: the scene service and the registry that builds each
# scene with its own container under the project container.
fw_library(NAME core_scenes
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SceneName.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneSwitchingMessage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScenePreloadMessage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneUnloadMessage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneInitializedMessage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneInitializedPublisher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneLoader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneTransitionService.cpp
  DEPS core platform_core platform_rx platform_task platform_di platform_scene
  PRIVATE_DEPS fmt::fmt)
