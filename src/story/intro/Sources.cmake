# The intro comics window over its timeline.
fw_library(NAME story_intro
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/IntroComicsWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/IntroComponents.cpp
  DEPS core ui progress platform_ui platform_scene
  PRIVATE_DEPS core_reporting)
