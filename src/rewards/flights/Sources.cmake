# Collect controllers of the reward presentation; they join the grant
# library, declared just before in grant/Sources.cmake.
set(_rewards_flights_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(rewards_grant PRIVATE
  ${_rewards_flights_dir}/CollectStoryStepRewardAnimationController.cpp
  ${_rewards_flights_dir}/CollectRoomUnlockRewardAnimationController.cpp
  ${_rewards_flights_dir}/CollectStoryMessengerRewardAnimationController.cpp
  ${_rewards_flights_dir}/CollectCleanupRewardAnimationController.cpp
  ${_rewards_flights_dir}/CollectRenovationRewardAnimationController.cpp
  ${_rewards_flights_dir}/FieldCollectablesAnimationConfig.cpp
  ${_rewards_flights_dir}/CurrencyCollectAnimationController.cpp
  ${_rewards_flights_dir}/CollectXpAnimationController.cpp
  ${_rewards_flights_dir}/CanvasSpaceConversion.cpp
  ${_rewards_flights_dir}/CollectRewardAnimationController.cpp
  ${_rewards_flights_dir}/CollectAnimationControllers.cpp)
target_link_libraries(rewards_grant PUBLIC rewards_presentation platform_di)
