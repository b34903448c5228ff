# The window parts that came with the tabbed windows (the ui list names the older ones).
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../windows/WindowStateAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../windows/UiVisibilityBlockerService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../windows/WindowComponents.cpp)
# Tab buttons and close buttons play their clicks through the sound service of core.
target_link_libraries(ui PUBLIC core platform_task platform_tween platform_ui)
