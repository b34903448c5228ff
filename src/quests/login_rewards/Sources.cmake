# Login rewards: the row of seven day cards, the milestone chests, the
# window that peels today's card off and the tower's board.
fw_library(NAME quests_login_rewards
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginRewardsSaveData.cpp ${CMAKE_CURRENT_LIST_DIR}/LoginRewardsService.cpp
  DEPS quests_tables core data ui flow progress rewards platform_rx platform_di platform_task
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)

# The window, its day cards and milestones, and the tower's board.
fw_library(NAME quests_login_rewards_views
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/views/LoginRewardsDayView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/LoginRewardsMilestoneView.cpp ${CMAKE_CURRENT_LIST_DIR}/views/LoginRewardsBoard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views/LoginRewardsWindow.cpp
  DEPS quests_login_rewards ui core_reporting rewards rewards_presentation platform_ui platform_scene platform_tween
    platform_particles platform_render platform_task platform_rx platform_di
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
