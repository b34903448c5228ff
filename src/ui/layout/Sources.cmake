target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GridLayoutUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridLayoutConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridLayoutElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransformUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutComponents.cpp)
target_link_libraries(ui PUBLIC platform_ui)
