# The common reward views, the reward-line tooltips and the chances window
# drawn with them. They read the merge field's configuration and the sticker
# assets, which ui itself cannot link, so they are a library of their own
# above ui.
fw_library(NAME ui_reward_views
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RewardView.cpp ${CMAKE_CURRENT_LIST_DIR}/RewardViewWithRays.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CoinCrazeDescription.cpp ${CMAKE_CURRENT_LIST_DIR}/RewardTooltipLoader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RewardWithTooltipView.cpp ${CMAKE_CURRENT_LIST_DIR}/RewardTooltipButtonView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MultiRewardsTooltipView.cpp ${CMAKE_CURRENT_LIST_DIR}/MultiRewardsTooltipButtonView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProbabilityWindowData.cpp ${CMAKE_CURRENT_LIST_DIR}/ProbabilityRewardView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProbabilityWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/CommonRewardViewComponents.cpp
  DEPS ui merge_field data collections_tables ui_tooltips_tables rewards_records core
       platform_core platform_rx platform_task platform_scene platform_ui platform_tween platform_particles platform_render
  PRIVATE_DEPS fmt::fmt)
