target_sources(core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReactiveBehavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameBehaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootstrapInstaller.cpp)
target_link_libraries(core PUBLIC platform_scene platform_task platform_rx platform_di platform_prefs
  platform_content platform_remote_config platform_crash platform_analytics_sdk platform_cloud_backend
  platform_store platform_ads platform_device)
