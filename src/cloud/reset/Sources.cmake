# The one-time hard reset of old progress and the deletion of the player's data.
target_sources(cloud PRIVATE
  reset/HardResetSaveData.cpp reset/HardResetService.cpp reset/HardResetWindow.cpp reset/HardResetComponents.cpp)
# The reset window lists its compensation with the common reward views.
target_link_libraries(cloud PUBLIC rewards_records analytics ui_reward_views)
