target_sources(ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConfirmationWindowData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfirmationWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfirmationWindowOpener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoaderCoverWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonWindowComponents.cpp)
