# What a tutorial step does on the merge field and its tools: cell markers
# with their usable cells, and the raising of a tool with its undo.
fw_library(NAME story_tutorial_field
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/InventoryBringToFrontHelperData.cpp ${CMAKE_CURRENT_LIST_DIR}/TutorialCellMarkers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TutorialToolRaising.cpp
  DEPS story_tutorial merge_screen_tools_highlight merge_field core_reporting platform_input platform_view platform_ui
    platform_scene platform_math
  PRIVATE_DEPS fmt::fmt)
