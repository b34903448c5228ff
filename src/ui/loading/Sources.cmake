target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LoadingWindowView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionDisplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentProgressFormatter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingComponents.cpp)
# The bar and the fade are tweens; the status line comes from the boot's diagnostics.
target_link_libraries(ui PUBLIC core platform_tween platform_ui)
