target_sources(data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TelemetryBootstrapService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteBalanceReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteFeatureGate.cpp)
target_link_libraries(data PUBLIC core core_reporting platform_remote_config platform_analytics_sdk platform_crash
  platform_json nlohmann_json::nlohmann_json)
