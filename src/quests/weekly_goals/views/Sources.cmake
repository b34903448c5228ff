# Weekly goals on screen: the window, its tabs and task views, the widget and the toast.
fw_library(NAME quests_weekly_goals_views
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsRenderingConfig.cpp ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsTaskView.cpp ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsTabViews.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsTaskToastView.cpp ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsMilestoneView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsComponents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsWindowHowToView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsRewardWindowOpener.cpp ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsRewardWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsGrantRewardsView.cpp ${CMAKE_CURRENT_LIST_DIR}/GrantWeeklyRewardChestAnimationController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsStarRewardPresenter.cpp ${CMAKE_CURRENT_LIST_DIR}/WeeklyGoalsTokenView.cpp
  DEPS quests_weekly_goals core ui platform_scene platform_tween
  PRIVATE_DEPS analytics data rewards_presentation rewards_grant rewards core_reporting merge_field fmt::fmt nlohmann_json::nlohmann_json)
