target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TimerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeTweens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectProgressBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SliderProgressBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HoleCover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkipButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeightShareLayoutElement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidgetComponents.cpp)
# Timers and their duration texts live in core; bars and the transition are tweens.
target_link_libraries(ui PUBLIC core platform_task platform_tween platform_ui)
