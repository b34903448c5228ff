# The reward service, its promises and controllers, and the pending-reward stack.
set(_rewards_service_dir ${CMAKE_CURRENT_LIST_DIR})
fw_library(NAME rewards
  SOURCES
    ${_rewards_service_dir}/RewardPromise.cpp ${_rewards_service_dir}/RewardController.cpp
    ${_rewards_service_dir}/ContainerRewardController.cpp ${_rewards_service_dir}/PredefinedRewardContainers.cpp
    ${_rewards_service_dir}/RewardServiceSaveData.cpp ${_rewards_service_dir}/RewardService.cpp
    ${_rewards_service_dir}/PendingRewardService.cpp ${_rewards_service_dir}/PendingRewardController.cpp
    ${_rewards_service_dir}/CurrencyRewardController.cpp
    ${_rewards_service_dir}/XpRewardController.cpp ${_rewards_service_dir}/CoinCrazeRewardController.cpp
    ${_rewards_service_dir}/PotRewardController.cpp ${_rewards_service_dir}/MortarToolRewardController.cpp
    ${_rewards_service_dir}/FlaskToolRewardController.cpp ${_rewards_service_dir}/ToolRewardController.cpp ${_rewards_service_dir}/MergeFieldPlacementGateway.cpp
    ${_rewards_service_dir}/MergeFieldGeneralRewardController.cpp ${_rewards_service_dir}/DefaultRewardControllers.cpp
  DEPS rewards_records rewards_currency core data core_reporting platform_math platform_rx platform_task platform_di nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)
