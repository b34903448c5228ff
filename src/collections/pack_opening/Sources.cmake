# The pack-opening window: the pack's animation, the dealt cards and the duplicates' stars.
set(_pack_dir ${CMAKE_CURRENT_LIST_DIR})
fw_library(NAME collections_pack_opening
  SOURCES ${_pack_dir}/GrantStickerRewardWindow.cpp ${_pack_dir}/PackOpeningComponents.cpp
  DEPS collections collections_stickers collections_album core data ui platform_scene platform_ui platform_tween
    platform_task platform_rx platform_skeleton
  PRIVATE_DEPS fmt::fmt)
