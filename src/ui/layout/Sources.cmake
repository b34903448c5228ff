target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GridLayoutElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransformUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderingUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderingLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollRectExtension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasScalerHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiPassThroughClick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TooltipView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutComponents.cpp)
# The main camera (screen points of world objects) is the view layer's.
target_link_libraries(ui PUBLIC platform_ui platform_view platform_tween)
