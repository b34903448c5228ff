target_sources(data PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationStringData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationStringRepository.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizeText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizeLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationComponents.cpp)
# The text components live on view nodes next to their Text elements.
target_link_libraries(data PUBLIC core nlohmann_json::nlohmann_json platform_scene platform_ui)
