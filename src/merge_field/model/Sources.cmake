# The field model: hex geometry, cells, items, the field state and its record,
# the field configuration and the item creator.
fw_library(NAME merge_field
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HexCoordinates.cpp ${CMAKE_CURRENT_LIST_DIR}/HexWalk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HexCell.cpp ${CMAKE_CURRENT_LIST_DIR}/SectorLvlBlocker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemDescriptorExtension.cpp ${CMAKE_CURRENT_LIST_DIR}/FieldItemState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BubbleState.cpp ${CMAKE_CURRENT_LIST_DIR}/FieldItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GeneratorFieldItem.cpp ${CMAKE_CURRENT_LIST_DIR}/FieldItemExtension.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemCategoryConfig.cpp ${CMAKE_CURRENT_LIST_DIR}/ItemConfig.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergeFieldConfig.cpp ${CMAKE_CURRENT_LIST_DIR}/MergeFieldConfigReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergeFieldStateSaveData.cpp ${CMAKE_CURRENT_LIST_DIR}/MergeFieldState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MergeScreenItemCreator.cpp
  DEPS merge_field_tables data core platform_core platform_math platform_rx platform_di nlohmann_json::nlohmann_json
  PRIVATE_DEPS core_reporting fmt::fmt)
