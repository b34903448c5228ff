target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AlertService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerScoreAlertExample.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AlertComponents.cpp)
