# The set-complete window and the swiped how-to pages.
set(_how_to_dir ${CMAKE_CURRENT_LIST_DIR})
fw_library(NAME collections_how_to
  SOURCES ${_how_to_dir}/ScrollableHowToPages.cpp ${_how_to_dir}/StickerHowToWindows.cpp ${_how_to_dir}/HowToComponents.cpp
  DEPS collections collections_stickers core data ui ui_reward_views platform_scene platform_ui platform_tween platform_task platform_rx
  PRIVATE_DEPS fmt::fmt)
