target_sources(core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClassName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootWatchdog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RetryGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootRace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootStepLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootDiagnostics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootAnalytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootInitSentinel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstallContext.cpp)
target_link_libraries(core PUBLIC platform_task platform_analytics_sdk platform_remote_config platform_device
  PRIVATE platform_codec)
