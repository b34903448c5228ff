# The tutorial window: the overlay that plays one interaction step on the merge
# screen. Above the merge screen's input, tools and orders panel it reaches.
fw_library(NAME story_tutorial_window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TutorialWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/TutorialWindowHandlers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TutorialWindowHighlighting.cpp ${CMAKE_CURRENT_LIST_DIR}/TutorialWindowMessages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TutorialWindowFieldHandlers.cpp ${CMAKE_CURRENT_LIST_DIR}/UiHighlightHelperData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TutorialWindowComponents.cpp ${CMAKE_CURRENT_LIST_DIR}/TutorialTexts.cpp
  DEPS story story_tutorial ui core_reporting merge_field merge_screen_input merge_screen_pots orders_panel core
    platform_ui platform_view platform_input platform_particles platform_tween platform_scene platform_task
    platform_rx platform_di platform_core
    story_tutorial_field merge_screen_pot_table merge_screen_flask_views merge_screen_mortar
  PRIVATE_DEPS nlohmann_json::nlohmann_json fmt::fmt)
