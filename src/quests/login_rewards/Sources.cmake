# Login rewards: the row of seven day cards, the milestone chests, the
# window that peels today's card off and the tower's board.
fw_library(NAME quests_login_rewards
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoginRewardsSaveData.cpp ${CMAKE_CURRENT_LIST_DIR}/LoginRewardsService.cpp
  DEPS quests_tables core data ui flow progress rewards platform_rx platform_di platform_task
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
