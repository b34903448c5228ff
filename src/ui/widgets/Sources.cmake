target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TimerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetComponents.cpp)
# Timers and their duration texts live in core.
target_link_libraries(ui PUBLIC core platform_task)
