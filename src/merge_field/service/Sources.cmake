# The merge field service: the field's rules over its commands, and the streams its views follow.
target_sources(merge_field PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MergeFieldService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeFieldPlacementRegistrar.cpp)
target_link_libraries(merge_field PUBLIC rewards)
# The developer undo/redo history and its input exist only in development builds.
target_compile_definitions(merge_field PUBLIC $<$<NOT:$<CONFIG:Release>>:FENNWICK_DEV_TOOLS>)
