# Reward records, their type keys, JSON forms and the converter between the
# two record kinds. Balance tables of other subsystems embed these records and
# are linked by data, so this library links nothing above the platform core.
fw_library(NAME rewards_records
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RewardData.cpp ${CMAKE_CURRENT_LIST_DIR}/RewardType.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RewardDataFactory.cpp ${CMAKE_CURRENT_LIST_DIR}/ERewardType.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ERewardTypeExtensions.cpp ${CMAKE_CURRENT_LIST_DIR}/PendingRewardData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RewardDataExtensions.cpp ${CMAKE_CURRENT_LIST_DIR}/LegacyRewardDataConverter.cpp
  DEPS platform_core nlohmann_json::nlohmann_json
  PRIVATE_DEPS platform_json fmt::fmt)
