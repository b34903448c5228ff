# The field's undoable commands and their histories.
target_sources(merge_field PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FieldCommandHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FocusCommand.cpp ${CMAKE_CURRENT_LIST_DIR}/UnfocusCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectCommand.cpp ${CMAKE_CURRENT_LIST_DIR}/DeselectCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwapCellItemsCommand.cpp ${CMAKE_CURRENT_LIST_DIR}/MergeCellItemsCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedItemRestorer.cpp ${CMAKE_CURRENT_LIST_DIR}/SellItemCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoveItemCommand.cpp ${CMAKE_CURRENT_LIST_DIR}/MillItemCommand.cpp)
target_link_libraries(merge_field PUBLIC rewards_currency core_audio)
