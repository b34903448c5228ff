target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SkeletalAnimationUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonAnimationControllerBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomIdleAnimator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IdleAnimatorComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectViews.cpp)
target_link_libraries(ui PUBLIC platform_skeleton platform_tween platform_particles)
