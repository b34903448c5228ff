# Boosters and the single-item actions: selling, deleting, the mortar, the
# flask, the item storage, bubbles and cooldown skips, with their commands.
target_sources(merge_field PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FieldBoosters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FieldItemActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../commands/FeedItemToFlaskCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../commands/MoveItemToItemStorageCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../commands/ReleaseItemFromItemStorageCommand.cpp)
