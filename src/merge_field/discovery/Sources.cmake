# Item discovery progress: the game-wide facade with its record and counts,
# and the merge screen's tracker that feeds it.
target_sources(merge_field PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CategoryState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemProgressServiceFacadeSaveData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemProgressServiceFacade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemProgressService.cpp)
