# The tower scene's heads-up display: it sets up the tower and the views
# around it and slides its groups away while the tower frames a room.
fw_library(NAME tower_screen
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerScreen.cpp
  DEPS collections_album tower_view tower_ui tower_characters progress_collections quests_login_rewards_views quests_daily_views story_settings core ui core_reporting platform_ui platform_tween platform_rx
    platform_scene platform_task platform_di platform_core
  PRIVATE_DEPS fmt::fmt)
