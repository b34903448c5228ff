target_sources(core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ClassName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootWatchdog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RetryGuard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootRace.cpp)
target_link_libraries(core PUBLIC platform_task)
