target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EBadgeHolderType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeRegistration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeService.cpp)
