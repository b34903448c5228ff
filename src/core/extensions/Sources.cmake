target_sources(core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EaseName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveAnimationSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScaleAnimationSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VectorMember.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskExtension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/utils/ReactiveUtils.cpp)
target_link_libraries(core PUBLIC platform_task platform_tween platform_scene platform_ui platform_math)
