target_sources(data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationStringData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationStringRepository.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationUtils.cpp)
target_link_libraries(data PUBLIC core nlohmann_json::nlohmann_json)
