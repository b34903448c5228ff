target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RtPunchTwiceAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TRotateAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationComponents.cpp)
