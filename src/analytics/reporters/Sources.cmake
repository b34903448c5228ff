# The reporters turn published analytic message records into events.
fw_library(NAME analytics_reporters
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GlobalAnalyticSaveData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalAnalyticReporter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpecialEventAnalyticReporter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerCollectionAnalyticReporter.cpp
  DEPS analytics analytics_service core platform_core platform_rx platform_task platform_di nlohmann_json::nlohmann_json
  PRIVATE_DEPS fmt::fmt)

# The merge screen's reporter reads the field's and the orders' records, so it
# sits above them in a library of its own.
fw_library(NAME analytics_merge_screen
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MergeScreenAnalyticReporter.cpp
  DEPS analytics_reporters analytics_service merge_field orders core platform_rx
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)

# The purchases' reporter reads the wallet's and the item storage's records as
# well, so it sits above them in a library of its own.
fw_library(NAME analytics_purchases
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PurchaseAnalyticReporter.cpp
  DEPS analytics_reporters analytics_service rewards_currency orders core platform_rx
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)

# The story's reporter reads the story's, the progress', the grant's and the
# tower's records; only their headers, so it links none of them.
fw_library(NAME analytics_story
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoryAnalyticReporter.cpp
  DEPS analytics_reporters analytics_service core platform_rx
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
