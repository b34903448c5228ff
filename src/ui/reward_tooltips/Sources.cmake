target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TooltipPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardTooltipView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardTooltipComponents.cpp)
