target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BootFailureView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BootComponents.cpp)
# The popup's reasons come from the boot's judging; its texts from localization.
target_link_libraries(ui PUBLIC core data platform_task platform_ui)
