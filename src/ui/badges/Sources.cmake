target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EBadgeHolderType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeRegistration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeResources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeHolderView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeHolderLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BadgeComponents.cpp)
