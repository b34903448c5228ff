# Small shared widgets: the red notification dot and the drag-safe button.
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RedNotifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DragSafeButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardWidgetComponents.cpp)
target_link_libraries(ui PUBLIC platform_rx platform_ui)
