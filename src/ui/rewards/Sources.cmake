# Small shared widgets: the red notification dot, the drag-safe button, the
# unlocking padlock, the press flash, the shine sweep and the one-shot animation.
target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RedNotifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DragSafeButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatedLockView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonFlash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonShine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OneShotAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardWidgetComponents.cpp)
target_link_libraries(ui PUBLIC platform_rx platform_ui platform_tween platform_render platform_skeleton)
