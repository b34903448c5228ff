# The older grant flow, its payment and window; the collect flights add their sources
# in flights/Sources.cmake before the library is declared.
set(_rewards_grant_dir ${CMAKE_CURRENT_LIST_DIR})
set(_rewards_grant_sources
  ${_rewards_grant_dir}/PromisedRewardList.cpp ${_rewards_grant_dir}/TowerClusterRooms.cpp
  ${_rewards_grant_dir}/GrantRewardService.cpp ${_rewards_grant_dir}/GrantRewardAnchorViewExtensions.cpp
  ${_rewards_grant_dir}/ProgressXPGainedAnalyticMessage.cpp ${_rewards_grant_dir}/LayoutState.cpp
  ${_rewards_grant_dir}/GrantRewardPayment.cpp ${_rewards_grant_dir}/GrantRewardAnchorView.cpp ${_rewards_grant_dir}/GrantRewardDecorConfigs.cpp
  ${_rewards_grant_dir}/SummaryView.cpp ${_rewards_grant_dir}/GrantRewardWindow.cpp
  ${_rewards_grant_dir}/GrantRewardWindowComponents.cpp)
fw_library(NAME rewards_grant
  SOURCES ${_rewards_grant_sources}
  DEPS rewards rewards_records core data ui core_reporting flow story story_engine tower_tables merge_field_tables merge_field
       analytics rewards_currency platform_tween platform_ui platform_scene
       platform_task platform_rx platform_math platform_json nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
