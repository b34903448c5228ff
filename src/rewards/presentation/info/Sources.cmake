# The info buttons of reward cells, the reward tooltips they open and the
# info controllers behind them.
target_sources(rewards_presentation PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RewardInfoViewHolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TooltipBaseView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContainerTooltipView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefaultTooltipView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoTooltipSpawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContainerRewardInfoController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefaultTooltipController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeItemInfoController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardInfoControllers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardInfoComponents.cpp)
