target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ToastService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToastMotion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextToastView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyModeSwitchToastView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToastsPresenterView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToastComponents.cpp)
# The toast's rise and fade are tweens; views reach the sound service of core.
target_link_libraries(ui PUBLIC core platform_task platform_tween platform_ui)
